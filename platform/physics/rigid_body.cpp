/*
 * Carries the component's settings and velocities over to the physics bodies of the colliders on
 * its object. The fields are plain data: writing one directly changes nothing in the world until
 * apply_to runs, which is why the setters and the enable and disable hooks end in apply_to_all.
 * Velocities are not stored here but read from the first collider that has a body.
 */
#include "platform/physics/rigid_body.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace rl {
namespace {
PhysicsWorld& world_of(const Component& c) { return c.engine().system<PhysicsSystem>().world(); }
}  // namespace

void RigidBody::apply_to(Collider& collider) const {
    // A collider without a body has nothing to set up yet.
    if (collider.id() == kNoCollider) return;
    PhysicsWorld& world = world_of(*this);
    // A disabled component also makes its bodies kinematic, so on_disable relies on
    // is_active_and_enabled() being false by then.
    if (is_kinematic || !is_active_and_enabled()) {
        world.make_kinematic(collider.id());
        return;
    }
    world.make_dynamic(collider.id(), mass);
    world.set_use_gravity(collider.id(), use_gravity);
    world.set_damping(collider.id(), linear_damping, angular_damping);
    world.set_friction(collider.id(), friction, rolling_friction);
    world.freeze_rotation(collider.id(), freeze_rotation);
}

void RigidBody::apply_to_all() const {
    for (Collider* c : object().get_components<Collider>()) apply_to(*c);
}

void RigidBody::on_enable() { apply_to_all(); }
void RigidBody::on_disable() { apply_to_all(); }

Collider* RigidBody::first_collider() const {
    for (Collider* c : object().get_components<Collider>()) {
        if (c->id() != kNoCollider) return c;
    }
    return nullptr;
}

Vec3 RigidBody::velocity() const {
    const Collider* c = first_collider();
    return c ? world_of(*this).velocity(c->id()) : Vec3(0.0f);
}

void RigidBody::set_velocity(Vec3 v) {
    for (Collider* c : object().get_components<Collider>()) world_of(*this).set_velocity(c->id(), v);
}

Vec3 RigidBody::angular_velocity() const {
    const Collider* c = first_collider();
    return c ? world_of(*this).angular_velocity(c->id()) : Vec3(0.0f);
}

void RigidBody::set_angular_velocity(Vec3 w) {
    for (Collider* c : object().get_components<Collider>()) world_of(*this).set_angular_velocity(c->id(), w);
}

void RigidBody::add_impulse(Vec3 impulse) {
    // Starts from the first collider's velocity and gives the sum to every collider. With mass 2,
    // an impulse of 6 adds 3. A mass of zero or less leaves the velocity alone.
    if (mass > 0.0f) set_velocity(velocity() + impulse / mass);
}

void RigidBody::set_kinematic(bool kinematic) {
    is_kinematic = kinematic;
    apply_to_all();
}

void RigidBody::set_use_gravity(bool on) {
    use_gravity = on;
    apply_to_all();
}

void RigidBody::set_freeze_rotation(bool frozen) {
    freeze_rotation = frozen;
    apply_to_all();
}

}  // namespace rl
