#pragma once
// Owns the physics world of the running scenes: keeps colliders where their objects are,
// steps the simulation, and answers ray, sphere and overlap queries with components.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"

namespace rl {

class Collider;
class Engine;
class Object;

struct PhysicsHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Object& object() const;
};

class PhysicsSystem : public EngineSystem {
public:
    /// Large meshes keep their collision trees in the engine's data folder, under "collision".
    explicit PhysicsSystem(Engine& engine);

    PhysicsWorld& world() { return world_; }
    void add(Collider& collider);
    void remove(Collider& collider);
    /// Hands every collider's current transform to the world (done before each step).
    void sync_transforms();
    /// Hands one collider's pose, scale, layer and shape fields to the world now.
    void refresh(Collider& collider) { sync(collider); }

    std::optional<PhysicsHit> raycast(Vec3 origin, Vec3 direction, float max_distance, int mask);
    std::vector<PhysicsHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance, int mask);
    std::optional<PhysicsHit> sphere_cast(Vec3 origin, float radius, Vec3 direction, float max_distance, int mask);
    std::vector<Collider*> overlap_sphere(Vec3 center, float radius, int mask);

    void physics_step(float delta_time) override;

    /// Colliders registered now, in the order they were added.
    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    void sync(Collider& collider);
    /// Splits the colliders into those that follow their objects and the dynamic ones whose
    /// objects follow them, when a collider came, went or changed kind since the last split.
    void split_by_kind();
    std::optional<PhysicsHit> to_hit(const std::optional<RaycastHit>& hit) const;

    Engine& engine_;
    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> following_;  // static and kinematic: moved where their objects are
    std::vector<Collider*> leading_;    // dynamic: their objects are moved where they are
    bool split_stale_ = true;
    std::uint64_t split_dynamic_changes_ = 0;
};

/// Queries of the running engine's physics; masks are the game's signed layer masks (−1 = all).
class Physics {
public:
    static constexpr float kInfinity = 1e30f;
    static std::optional<PhysicsHit> raycast(Vec3 origin, Vec3 direction, float max_distance = kInfinity, int mask = -1);
    static std::vector<PhysicsHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = kInfinity, int mask = -1);
    static std::optional<PhysicsHit> sphere_cast(Vec3 origin, float radius, Vec3 direction,
                                                 float max_distance = kInfinity, int mask = -1);
    static std::vector<Collider*> overlap_sphere(Vec3 center, float radius, int mask = -1);
    /// Contacts between the two stop (queries still see both).
    static void ignore_collision(Collider& a, Collider& b, bool ignore = true);
    static PhysicsSystem& system();
};

}  // namespace rl
