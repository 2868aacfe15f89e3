#pragma once
// Plain values the physics world hands out and takes in.
#include <cstdint>
#include <filesystem>

#include "platform/engine/math.h"

namespace rl {

/// A collider in one PhysicsWorld; ids are never reused within a world.
using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;

/// Where a collider's object stands (not its shape's centre).
struct Pose {
    Vec3 position{0.0f};
    Quat rotation = identity_rotation();
};

struct RaycastHit {
    ColliderId collider = kNoCollider;
    void* owner = nullptr;  ///< what add_collider was given
    Vec3 point{0.0f};       ///< world point of contact (for a sphere cast: on the surface hit)
    Vec3 normal{0.0f};      ///< unit surface normal, facing the caster
    float distance = 0.0f;  ///< along the ray from its origin; for a sphere cast, how far the centre travels
};

/// How the simulation treats a collider.
enum class BodyKind {
    static_body,  ///< never moves by itself; set_pose places it
    kinematic,    ///< moved only by set_pose, pushes dynamic bodies out of its way
    dynamic,      ///< moved by gravity, velocity and contacts
};

/// Axes along which (or about which) a dynamic body may not move.
struct FreezeAxes {
    bool x = false;
    bool y = false;
    bool z = false;
};

/// Two colliders that started or stopped touching during the last step().
struct ContactEvent {
    ColliderId a = kNoCollider;  ///< the smaller id of the pair
    ColliderId b = kNoCollider;
    bool began = true;     ///< false: they stopped touching
    bool trigger = false;  ///< one of them is a trigger (no push, only the event)
};

/// Tuning of a world; the defaults suit the game's 60 Hz frame.
struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    float fixed_step = 1.0f / 60.0f;   ///< seconds per internal substep, > 0
    int max_substeps = 8;              ///< per step() call; time beyond that is dropped
    /// Where the trees of large triangle meshes are kept between runs; empty: built every time.
    std::filesystem::path mesh_cache_dir;
};

}  // namespace rl
