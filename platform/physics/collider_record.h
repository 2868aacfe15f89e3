#pragma once
// Private to platform/physics: one collider and the Bullet body that carries it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "platform/physics/bullet_shape.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/shape_desc.h"

namespace rl {

struct ColliderRecord {
    ColliderId id = kNoCollider;
    std::string name;  // for log lines only
    ShapeDesc desc;    // kept to rebuild the shape when the scale changes
    Vec3 scale{1.0f};
    std::unique_ptr<BulletShape> shape;
    std::unique_ptr<btRigidBody> body;  // static, kinematic or dynamic; always present
    BodyKind kind = BodyKind::static_body;
    float mass = 0.0f;  // kg, dynamic only
    bool use_gravity = true;
    bool enabled = true;
    bool trigger = false;
    FreezeAxes frozen_position;
    FreezeAxes frozen_rotation;

    int layer() const { return body->getUserIndex2(); }
    void* owner() const { return body->getUserPointer(); }
};

}  // namespace rl
