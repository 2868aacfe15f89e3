/*
 * Keeps a record for each collider, owning its Bullet shape and body, and runs the bodies through
 * Bullet in fixed substeps. A new collider is checked, built as a static body and put into the
 * Bullet world. Changes to shape, scale, kind or trigger flag take the body out, edit it and put
 * it back. Bodies near a change are woken, since a sleeping one would not notice it. step() spends
 * its time in whole substeps and gathers contacts after each.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/physics/physics_world_impl.h"

namespace rl {
namespace {

constexpr float kDefaultFixedStep = 1.0f / 60.0f;
constexpr btScalar kWakeMargin = 0.1f;  // world units around a change that wakes sleepers
constexpr btScalar kMotionLookAhead = 2.0f;  // a moved collider's box reaches this many half-sizes ahead

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Scales a quaternion to length 1: w = 2 with the rest 0 becomes w = 1. A length under 1e-6 has no
// usable direction and gives nullopt. So does a component near 1e20, finite by itself, because its
// square overflows a float and the length turns infinite.
std::optional<Quat> unit_rotation(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!std::isfinite(len) || len < 1e-6f) return std::nullopt;
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

std::string label(std::string_view name) { return name.empty() ? std::string("(unnamed)") : std::string(name); }

std::string pose_problem(Vec3 position, Quat rotation, int layer) {
    if (!finite(position)) return "its position is not a finite number";
    if (!unit_rotation(rotation)) return "its rotation is zero or not a finite number";
    if (layer < 0 || layer > 31) return "layer " + std::to_string(layer) + " is outside 0..31";
    return {};
}

/// The body sits at the shape's centre, which the collider's offset moves off its object.
btTransform body_transform(const ColliderRecord& collider, Vec3 position, Quat rotation) {
    // The offset turns with the object. With an offset of (0, 1, 0), an object at (5, 0, 0) turned
    // 90 degrees about z has its body at (4, 0, 0). pose() runs this backwards, so the two must
    // change together.
    const Vec3 centre = position + rotation * collider.shape->offset();
    return btTransform(to_bt(rotation), to_bt(centre));
}

PhysicsSettings checked(PhysicsSettings settings) {
    if (!(std::isfinite(settings.fixed_step) && settings.fixed_step > 0.0f)) {
        log::error("Physics: fixed step " + std::to_string(settings.fixed_step) +
                   " s is not above 0; using 1/60 s instead.");
        settings.fixed_step = kDefaultFixedStep;
    }
    // With a limit of 0 the loop in step() would never run and the backlog would be dropped, so
    // the world would stand still.
    settings.max_substeps = std::max(1, settings.max_substeps);
    if (!finite(settings.gravity)) settings.gravity = PhysicsSettings{}.gravity;
    return settings;
}

}  // namespace

// --- Impl --------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsSettings& wanted) : settings(checked(wanted)) {
    world.setGravity(to_bt(settings.gravity));
    // Static colliders are refreshed when they move; refreshing thousands every step is waste.
    world.setForceUpdateAllAabbs(false);
    // Colliders moved every frame (walking soldiers) would leave their broadphase box each time
    // and be re-inserted and re-paired; a box stretched ahead of the motion lasts several frames.
    broadphase.setVelocityPrediction(kMotionLookAhead);
}

PhysicsWorld::Impl::~Impl() {
    // The Bullet world must let go of the bodies before they are freed.
    for (auto& entry : colliders) unlink(*entry.second);
}

ColliderRecord* PhysicsWorld::Impl::find(ColliderId id) {
    const auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

const ColliderRecord* PhysicsWorld::Impl::find(ColliderId id) const {
    const auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

void PhysicsWorld::Impl::link(ColliderRecord& collider) {
    if (collider.enabled && !collider.body->isInWorld()) world.addRigidBody(collider.body.get());
}

void PhysicsWorld::Impl::unlink(ColliderRecord& collider) {
    if (collider.body->isInWorld()) world.removeRigidBody(collider.body.get());
}

// Bullet picks the collision filter and its list of moving bodies from the flags a body has when
// added. Changed in place, a body would stay filed under its old kind. Removal also drops its
// cached contacts, which may no longer fit.
void PhysicsWorld::Impl::relink(ColliderRecord& collider) {
    unlink(collider);
    apply_body_settings(collider);
    link(collider);
}

void PhysicsWorld::Impl::wake_in(const btVector3& min, const btVector3& max) {
    if (dynamic_bodies == 0) return;
    struct Waker : btBroadphaseAabbCallback {
        // Meets the bodies whose broadphase boxes overlap the region. activate() without force
        // skips static and kinematic ones, so statics stay asleep as apply_body_settings left
        // them.
        bool process(const btBroadphaseProxy* proxy) override {
            static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
            return true;
        }
    } waker;
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    broadphase.aabbTest(min - margin, max + margin, waker);
}

// Works from the body's own shape and transform, not its broadphase entry, so it also serves for a
// body already taken out. It sees just the present place: set_pose and set_scale call it before
// and after, for the neighbours left behind and those newly met.
void PhysicsWorld::Impl::wake_around(const btCollisionObject& object) {
    if (dynamic_bodies == 0) return;  // before the shape's box is worked out: most worlds have none
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    wake_in(min, max);
}

// Gives a finite length that reaches past the whole broadphase box in any direction. With a box
// from (0, 0, 0) to (3, 4, 0) and the origin at the first corner, the farthest corner is 5 away
// and the result is 6.
btScalar PhysicsWorld::Impl::reach_from(const btVector3& origin) const {
    btVector3 min, max;
    broadphase.getBroadphaseAabb(min, max);
    btScalar farthest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 point((corner & 1) ? max.x() : min.x(), (corner & 2) ? max.y() : min.y(),
                              (corner & 4) ? max.z() : min.z());
        farthest = std::max(farthest, (point - origin).length());
    }
    return farthest + 1;
}

// --- Colliders ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::add_collider(const ShapeDesc& shape, Vec3 position, Quat rotation, Vec3 scale,
                                      int layer, void* owner, std::string_view name) {
    std::string problem = shape.problem();
    if (problem.empty()) problem = pose_problem(position, rotation, layer);
    if (problem.empty() && !finite(scale)) problem = "its scale is not a finite number";
    if (!problem.empty()) {
        log::error("Physics: collider '" + label(name) + "' was not added: " + problem +
                   ". Fix the collider in the scene.");
        return kNoCollider;
    }
    auto collider = std::make_unique<ColliderRecord>();
    collider->id = impl_->next_id++;
    collider->name = std::string(name);
    collider->desc = shape;
    collider->scale = scale;
    collider->shape = std::make_unique<BulletShape>(shape, scale, impl_->settings.mesh_cache_dir);
    collider->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, collider->shape->get()));
    btRigidBody& body = *collider->body;
    body.setUserIndex(static_cast<int>(collider->id));
    body.setUserIndex2(layer);
    body.setUserPointer(owner);
    const btTransform transform = body_transform(*collider, position, *unit_rotation(rotation));
    body.setWorldTransform(transform);
    body.setInterpolationWorldTransform(transform);
    impl_->relink(*collider);
    impl_->wake_around(body);
    const ColliderId id = collider->id;
    impl_->colliders.emplace(id, std::move(collider));
    return id;
}

bool PhysicsWorld::remove_collider(ColliderId id) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    // The order counts. The body leaves the world first, so waking reaches only its neighbours,
    // while its shape is still there to say where they are. The erase comes last because it frees
    // body and shape.
    impl_->unlink(*collider);
    impl_->wake_around(*collider->body);
    impl_->dispatcher.forget(id);
    impl_->contacts.forget(id);
    // Counts a dynamic body out: dynamic_bodies falls and dynamic_changes rises before the record
    // goes.
    impl_->set_kind(*collider, BodyKind::static_body);
    impl_->colliders.erase(id);
    return true;
}

bool PhysicsWorld::set_pose(ColliderId id, Vec3 position, Quat rotation) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    const std::optional<Quat> unit = unit_rotation(rotation);
    if (!finite(position) || !unit) {
        log::error("Physics: collider '" + label(collider->name) +
                   "' was not moved: its new position or rotation is not a finite number.");
        return false;
    }
    btRigidBody& body = *collider->body;
    impl_->wake_around(body);
    const btTransform transform = body_transform(*collider, position, *unit);
    body.setWorldTransform(transform);
    // A kinematic body keeps its last stepped transform, from which Bullet derives its velocity.
    if (collider->kind != BodyKind::kinematic) body.setInterpolationWorldTransform(transform);
    if (collider->kind == BodyKind::dynamic) body.activate(true);
    // The world does not refresh the boxes of sleeping bodies, and statics sleep, so without this
    // a moved static would still be looked for at its old place. A disabled body gets a fresh box
    // when it is linked again.
    if (body.isInWorld()) impl_->world.updateSingleAabb(&body);
    impl_->wake_around(body);
    return true;
}

bool PhysicsWorld::set_scale(ColliderId id, Vec3 scale) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    if (!finite(scale)) {
        log::error("Physics: collider '" + label(collider->name) + "' was not rescaled: the scale is not finite.");
        return false;
    }
    // Taken while the old shape is still there: the body stores the shape's centre, and the offset
    // that leads back to the object may differ in the new shape.
    const Pose before = *pose(id);
    impl_->unlink(*collider);
    impl_->wake_around(*collider->body);
    collider->scale = scale;
    // This frees the old shape while the body still points at it. That works only because the body
    // is out of the world and gets the new pointer on the next line.
    collider->shape = std::make_unique<BulletShape>(collider->desc, scale, impl_->settings.mesh_cache_dir);
    collider->body->setCollisionShape(collider->shape->get());
    const btTransform transform = body_transform(*collider, before.position, before.rotation);
    collider->body->setWorldTransform(transform);
    collider->body->setInterpolationWorldTransform(transform);
    impl_->relink(*collider);
    impl_->wake_around(*collider->body);
    return true;
}

bool PhysicsWorld::set_shape(ColliderId id, const ShapeDesc& shape) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    if (const std::string problem = shape.problem(); !problem.empty()) {
        log::error("Physics: collider '" + label(collider->name) + "' keeps its shape: " + problem);
        return false;
    }
    // set_scale() builds from desc, so the new one goes in first. Its pose lookup still uses the
    // offset of the shape already built, so the object stays put.
    collider->desc = shape;
    return set_scale(id, collider->scale);
}

bool PhysicsWorld::set_layer(ColliderId id, int layer) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    if (layer < 0 || layer > 31) {
        log::error("Physics: collider '" + label(collider->name) + "' keeps its layer: " + std::to_string(layer) +
                   " is outside 0..31.");
        return false;
    }
    collider->body->setUserIndex2(layer);
    return true;
}

bool PhysicsWorld::set_enabled(ColliderId id, bool enabled) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    if (collider->enabled == enabled) return true;
    collider->enabled = enabled;
    if (enabled) {
        impl_->link(*collider);
    } else {
        impl_->unlink(*collider);
        // The dispatcher is left alone here, unlike in remove_collider, so ignored pairs outlast a
        // spell of being disabled.
        impl_->contacts.forget(id);
    }
    impl_->wake_around(*collider->body);
    return true;
}

bool PhysicsWorld::set_trigger(ColliderId id, bool trigger) {
    ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return false;
    collider->trigger = trigger;
    impl_->relink(*collider);
    impl_->wake_around(*collider->body);
    return true;
}

bool PhysicsWorld::contains(ColliderId id) const { return impl_->find(id) != nullptr; }

void* PhysicsWorld::owner(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    return collider == nullptr ? nullptr : collider->owner();
}

std::optional<int> PhysicsWorld::layer(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return std::nullopt;
    return collider->layer();
}

bool PhysicsWorld::enabled(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    return collider != nullptr && collider->enabled;
}

std::optional<Pose> PhysicsWorld::pose(ColliderId id) const {
    const ColliderRecord* collider = impl_->find(id);
    if (collider == nullptr) return std::nullopt;
    const btTransform& transform = collider->body->getWorldTransform();
    // Undoes body_transform: centre (4, 0, 0) less the turned offset (-1, 0, 0) gives the object
    // back at (5, 0, 0). Normalising removes the rounding errors a stepped rotation gathers.
    const Quat rotation = glm::normalize(to_quat(transform.getRotation()));
    return Pose{to_vec3(transform.getOrigin()) - rotation * collider->shape->offset(), rotation};
}

std::size_t PhysicsWorld::collider_count() const { return impl_->colliders.size(); }

// --- Simulation --------------------------------------------------------------------------------

void PhysicsWorld::step(float seconds) {
    impl_->contacts.clear_events();
    if (!(std::isfinite(seconds) && seconds > 0.0f)) return;
    const double fixed = impl_->settings.fixed_step;
    // A frame time a rounding error short of a whole substep still earns that substep.
    const double slack = fixed * 1e-4;
    // With substeps of 1/60 s, 40 ms makes two of them and leaves about 6.7 ms for the next call.
    // A whole second stops at the default limit of 8, and the other 52 sixtieths are dropped.
    impl_->unsimulated += seconds;
    int substeps = 0;
    while (impl_->unsimulated + slack >= fixed && substeps < impl_->settings.max_substeps) {
        // A substep limit of 0 makes Bullet advance once by exactly this time, without its own
        // store of leftover time, which would compete with unsimulated.
        impl_->world.stepSimulation(static_cast<btScalar>(fixed), 0);
        impl_->contacts.update(impl_->dispatcher);
        // May end just below 0 when slack granted the substep; the debt carries over, so no time
        // is gained.
        impl_->unsimulated -= fixed;
        ++substeps;
    }
    // Too far behind: drop the backlog rather than spend ever more time catching up.
    if (impl_->unsimulated >= fixed) impl_->unsimulated = 0.0;
}

Vec3 PhysicsWorld::gravity() const { return to_vec3(impl_->world.getGravity()); }

void PhysicsWorld::set_gravity(Vec3 gravity) {
    if (!finite(gravity)) return;
    impl_->world.setGravity(to_bt(gravity));
    for (auto& entry : impl_->colliders) {
        if (entry.second->kind == BodyKind::dynamic) entry.second->body->activate(true);
    }
}

const std::vector<ContactEvent>& PhysicsWorld::contact_events() const { return impl_->contacts.events(); }

}  // namespace rl
