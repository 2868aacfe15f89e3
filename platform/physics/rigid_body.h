#pragma once
// RigidBody component: the colliders of its object move under gravity, velocity and contacts.
#include "platform/engine/reflect.h"

namespace rl {

class Collider;

class RigidBody : public Component {
public:
    RigidBody() { skip_frame_hooks(); }

    float mass = 1.0f;            ///< kg
    bool use_gravity = true;
    bool is_kinematic = false;    ///< moved only by its transform
    bool freeze_rotation = false;
    float linear_damping = 0.0f;  ///< share of its speed lost per second, 0..1
    float angular_damping = 0.0f; ///< share of its turn lost per second, 0..1
    float friction = 0.5f;        ///< sliding friction
    float rolling_friction = 0.0f;///< resistance to rolling on its round sides

    void on_enable() override;
    void on_disable() override;

    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);
    Vec3 angular_velocity() const;                 ///< radians per second
    void set_angular_velocity(Vec3 radians_per_second);
    /// Changes the velocity by impulse / mass.
    void add_impulse(Vec3 impulse);
    void set_kinematic(bool kinematic);
    void set_use_gravity(bool on);
    void set_freeze_rotation(bool frozen);

    /// Applies the body settings to one collider of its object.
    void apply_to(Collider& collider) const;

    static void reflect(Reflect<RigidBody>& r) {
        r.field("mass", &RigidBody::mass)
            .field("use_gravity", &RigidBody::use_gravity)
            .field("is_kinematic", &RigidBody::is_kinematic)
            .field("freeze_rotation", &RigidBody::freeze_rotation)
            .field("linear_damping", &RigidBody::linear_damping)
            .field("angular_damping", &RigidBody::angular_damping)
            .field("friction", &RigidBody::friction)
            .field("rolling_friction", &RigidBody::rolling_friction);
    }

private:
    void apply_to_all() const;
    Collider* first_collider() const;
};

}  // namespace rl
