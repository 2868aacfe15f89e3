// Rigid bodies and ignored pairs of PhysicsWorld.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace rl {
namespace {

// Turns locks into Bullet's per-axis factors, the other way round: y frozen gives (1, 0, 1), and
// multiplying a velocity by that drops its y part.
btVector3 free_axes(FreezeAxes frozen) {
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

int kind_flags(const ColliderRecord& collider) {
    int flags = 0;
    if (collider.kind == BodyKind::static_body) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (collider.kind == BodyKind::kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return flags;
}

// The flag stops Bullet from putting the world's gravity back when the body is added or the
// world's gravity changes. It does not clear what is already set, hence the zero. Bullet turns the
// acceleration into a force by the body's mass, so the mass must be set first.
void apply_gravity(ColliderRecord& collider, const btVector3& world_gravity) {
    btRigidBody& body = *collider.body;
    if (collider.use_gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_gravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void apply_constraints(ColliderRecord& collider) {
    btRigidBody& body = *collider.body;
    const btVector3 linear = free_axes(collider.frozen_position);
    const btVector3 angular = free_axes(collider.frozen_rotation);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Bullet filters only what it integrates; a frozen axis also loses the speed it had.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

}  // namespace

// Rewrites the Bullet body from its record; relink() calls it while the body is out of the world.
// Mass goes before gravity, whose force depends on it. Damping and friction are not touched, so
// they survive a change of kind.
void PhysicsWorld::Impl::apply_body_settings(ColliderRecord& collider) {
    btRigidBody& body = *collider.body;
    btVector3 inertia(0, 0, 0);
    const bool dynamic = collider.kind == BodyKind::dynamic;
    if (dynamic) collider.shape->get()->calculateLocalInertia(collider.mass, inertia);
    // Bullet marks a massless body static here, so the kind's flags are set after.
    body.setMassProps(dynamic ? collider.mass : 0.0f, inertia);
    body.updateInertiaTensor();
    // The old kind's flags are cleared before the new ones go in; otherwise a former kinematic
    // body would still be treated as kinematic after becoming dynamic.
    const int kept = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT |
                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body.setCollisionFlags(kept | kind_flags(collider));
    // The states are forced because Bullet's plain setter will not leave DISABLE_DEACTIVATION,
    // which a kinematic body has; it could then never sleep after turning dynamic.
    switch (collider.kind) {
        case BodyKind::static_body:
            // Asleep for good, so the world never refreshes it unasked.
            body.forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::kinematic:
            body.forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::dynamic:
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
            break;
    }
    if (!dynamic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    apply_gravity(collider, world.getGravity());
    apply_constraints(collider);
}

// Keeps the record and the counts only; Bullet learns of the new kind through relink(). Static to
// dynamic raises both counts, while dynamic to dynamic goes down and up by one and leaves
// dynamic_changes alone. The wake functions do nothing while dynamic_bodies is 0, so a kind set
// without this method would mislead them.
void PhysicsWorld::Impl::set_kind(ColliderRecord& collider, BodyKind kind) {
    if ((collider.kind == BodyKind::dynamic) != (kind == BodyKind::dynamic)) ++dynamic_changes;
    if (collider.kind == BodyKind::dynamic) --dynamic_bodies;
    collider.kind = kind;
    if (kind == BodyKind::dynamic) ++dynamic_bodies;
}

bool PhysicsWorld::make_static(ColliderId id) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    // The kind goes first, since relink() reads it to set mass and flags. Waking comes last, for
    // bodies that slept against this one while it behaved differently.
    impl_->set_kind(*collider, BodyKind::static_body);
    impl_->relink(*collider);
    impl_->wake_around(*collider->body);
    return true;
}

bool PhysicsWorld::make_kinematic(ColliderId id) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    impl_->set_kind(*collider, BodyKind::kinematic);
    impl_->relink(*collider);
    impl_->wake_around(*collider->body);
    return true;
}

bool PhysicsWorld::make_dynamic(ColliderId id, float mass) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    const std::string name = collider->name.empty() ? "(unnamed)" : collider->name;
    if (collider->shape->is_mesh()) {
        log::error("Physics: collider '" + name +
                   "' cannot be a dynamic body: it is a triangle mesh. Use a box, sphere or capsule.");
        return false;
    }
    if (!(std::isfinite(mass) && mass > 0.0f)) {
        std::ostringstream text;
        text << "Physics: collider '" << name << "' cannot be a dynamic body of mass " << mass
             << " kg; give it a mass above 0.";
        log::error(text.str());
        return false;
    }
    // On a body already dynamic this just leads to a new mass: the counts come out even and the
    // velocity is kept.
    impl_->set_kind(*collider, BodyKind::dynamic);
    collider->mass = mass;
    impl_->relink(*collider);
    return true;
}

std::optional<BodyKind> PhysicsWorld::body_kind(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return std::nullopt;
    return collider->kind;
}

std::uint64_t PhysicsWorld::dynamic_changes() const { return impl_->dynamic_changes; }

bool PhysicsWorld::set_use_gravity(ColliderId id, bool use_gravity) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    // Kept in the record too, so a static collider can be told now and obeys once it becomes
    // dynamic.
    collider->use_gravity = use_gravity;
    apply_gravity(*collider, impl_->world.getGravity());
    if (collider->kind == BodyKind::dynamic) collider->body->activate(true);
    return true;
}

bool PhysicsWorld::set_velocity(ColliderId id, Vec3 velocity) {
    ColliderRecord* collider = impl_->find(id);
    // The dot product tests all three components at once, as one NaN or infinity spoils the sum.
    // It also refuses finite values too large to square, such as 1e20.
    if (collider == nullptr || collider->kind != BodyKind::dynamic || !std::isfinite(dot(velocity, velocity))) {
        return false;
    }
    btRigidBody& body = *collider->body;
    body.setLinearVelocity(to_bt(velocity) * body.getLinearFactor());
    body.activate(true);
    return true;
}

Vec3 PhysicsWorld::velocity(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    return collider == nullptr ? Vec3(0.0f) : to_vec3(collider->body->getLinearVelocity());
}

bool PhysicsWorld::set_angular_velocity(ColliderId id, Vec3 radians_per_second) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr || collider->kind != BodyKind::dynamic ||
        !std::isfinite(dot(radians_per_second, radians_per_second))) {
        return false;
    }
    btRigidBody& body = *collider->body;
    body.setAngularVelocity(to_bt(radians_per_second) * body.getAngularFactor());
    body.activate(true);
    return true;
}

Vec3 PhysicsWorld::angular_velocity(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    return collider == nullptr ? Vec3(0.0f) : to_vec3(collider->body->getAngularVelocity());
}

bool PhysicsWorld::set_damping(ColliderId id, float linear, float angular) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr || !std::isfinite(linear) || !std::isfinite(angular)) return false;
    // Bullet scales the speed by (1 - damping) to the power of the seconds passed: 0.5 turns 10
    // into 5 after one second. NaN is refused earlier, as clamp would let it through.
    collider->body->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
    return true;
}

bool PhysicsWorld::set_friction(ColliderId id, float friction, float rolling_friction) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr || !std::isfinite(friction) || !std::isfinite(rolling_friction)) return false;
    collider->body->setFriction(std::max(friction, 0.0f));
    collider->body->setRollingFriction(std::max(rolling_friction, 0.0f));
    // Turning flat on the ground about the contact normal is held back as much as rolling.
    collider->body->setSpinningFriction(std::max(rolling_friction, 0.0f));
    return true;
}

bool PhysicsWorld::freeze_rotation(ColliderId id, bool frozen) {
    const ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    // Unfreezing also lifts single turning axes locked through set_constraints; the locks on
    // movement pass through unchanged.
    return set_constraints(id, collider->frozen_position, FreezeAxes{frozen, frozen, frozen});
}

bool PhysicsWorld::set_constraints(ColliderId id, FreezeAxes position, FreezeAxes rotation) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    collider->frozen_position = position;
    collider->frozen_rotation = rotation;
    // Speed along a newly frozen axis is lost and does not come back when the lock is lifted. A
    // sleeping body is then woken, since a freed axis may let it fall.
    apply_constraints(*collider);
    if (collider->kind == BodyKind::dynamic) collider->body->activate(true);
    return true;
}

bool PhysicsWorld::ignore_collision(ColliderId a, ColliderId b, bool ignore) {
    ColliderRecord* first = impl_->find(a);
    ColliderRecord* second = impl_->find(b);
    if (first == nullptr || second == nullptr || a == b) return false;
    impl_->dispatcher.set_ignored(a, b, ignore);
    btBroadphaseProxy* proxy_a = first->body->getBroadphaseHandle();
    btBroadphaseProxy* proxy_b = second->body->getBroadphaseHandle();
    // A disabled collider has no proxy, and bodies whose boxes do not overlap have no pair; in
    // both cases there is no cached contact to drop. The pair itself stays and only its contacts
    // go, so lifting the ignore needs no cleaning.
    if (ignore && proxy_a != nullptr && proxy_b != nullptr) {
        // Contacts found before this call would otherwise keep pushing until they go stale.
        btOverlappingPairCache* pairs = impl_->world.getPairCache();
        if (btBroadphasePair* pair = pairs->findPair(proxy_a, proxy_b)) {
            pairs->cleanOverlappingPair(*pair, &impl_->dispatcher);
        }
    }
    // Wakes a body that slept on the other, so it starts to fall through it; a static one is not
    // affected.
    first->body->activate();
    second->body->activate();
    return true;
}

bool PhysicsWorld::collision_ignored(ColliderId a, ColliderId b) const {
    return impl_->find(a) != nullptr && impl_->find(b) != nullptr && impl_->dispatcher.ignored(a, b);
}

}  // namespace rl
