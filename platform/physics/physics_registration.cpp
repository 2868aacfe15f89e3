/*
 * Passes the four collider types and RigidBody to register_types in one call.
 */
#include "platform/physics/physics_registration.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace rl {

void register_physics_types() {
    register_types<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, RigidBody>();
}

}  // namespace rl
