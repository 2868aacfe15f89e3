#pragma once
// The physics of one scene: colliders on layers, rigid bodies, ray and sphere casts.
// Runs on Bullet; nothing of Bullet shows here.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/shape_desc.h"

namespace rl {

/// Every collider starts as a static body on its layer; make_dynamic or make_kinematic turn it
/// into a rigid body. Calls with an unknown (or removed) id change nothing and return false,
/// nullptr, nullopt or zero.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Colliders ---------------------------------------------------------------------------

    /// Adds an enabled static collider whose object stands at `position`/`rotation` with
    /// `scale` (negative components mirror; spheres take the largest, capsules the largest
    /// across their axis). `layer` is 0..31; `owner` comes back with every hit. A bad shape,
    /// pose or layer logs an error naming `name` and returns kNoCollider.
    ColliderId add_collider(const ShapeDesc& shape, Vec3 position, Quat rotation, Vec3 scale, int layer,
                            void* owner, std::string_view name = {});
    bool remove_collider(ColliderId id);
    /// Moves the collider with its object; a dynamic body is teleported and keeps its velocity.
    bool set_pose(ColliderId id, Vec3 position, Quat rotation);
    /// Rebuilds the shape at a new object scale.
    bool set_scale(ColliderId id, Vec3 scale);
    /// Replaces the shape, keeping the collider's id, pose, body settings and ignored pairs.
    bool set_shape(ColliderId id, const ShapeDesc& shape);
    /// 0..31; anything else is logged and ignored.
    bool set_layer(ColliderId id, int layer);
    /// A disabled collider is neither hit by queries nor touched in the simulation.
    bool set_enabled(ColliderId id, bool enabled);
    /// A trigger is hit by queries and reports contact events but pushes nothing.
    bool set_trigger(ColliderId id, bool trigger);

    bool contains(ColliderId id) const;
    void* owner(ColliderId id) const;
    std::optional<int> layer(ColliderId id) const;
    bool enabled(ColliderId id) const;
    /// The object's pose, as the simulation left it after step().
    std::optional<Pose> pose(ColliderId id) const;
    std::size_t collider_count() const;

    // --- Rigid bodies ------------------------------------------------------------------------

    bool make_static(ColliderId id);
    bool make_kinematic(ColliderId id);
    /// `mass` in kg, > 0. Triangle meshes cannot be dynamic: logged, returns false.
    bool make_dynamic(ColliderId id, float mass);
    std::optional<BodyKind> body_kind(ColliderId id) const;
    /// Goes up whenever a collider becomes or stops being dynamic, so that callers can keep
    /// their own lists of who moves whom.
    std::uint64_t dynamic_changes() const;
    bool set_use_gravity(ColliderId id, bool use_gravity);
    /// World units per second; dynamic bodies only.
    bool set_velocity(ColliderId id, Vec3 velocity);
    Vec3 velocity(ColliderId id) const;
    /// Radians per second about the vector's direction (the turn angle_axis gives); dynamic only.
    bool set_angular_velocity(ColliderId id, Vec3 radians_per_second);
    Vec3 angular_velocity(ColliderId id) const;
    /// Share of its speed (linear) and of its turn (angular) a body loses per second, each in
    /// [0, 1]; kept when its kind changes.
    bool set_damping(ColliderId id, float linear, float angular);
    /// Sliding friction and rolling friction (resistance to rolling, per unit of the other
    /// body's friction); Bullet multiplies the two bodies' sliding frictions.
    bool set_friction(ColliderId id, float friction, float rolling_friction);
    /// Stops the body turning (or lets it turn again on every axis).
    bool freeze_rotation(ColliderId id, bool frozen);
    /// Locks world axes of movement and of turning; all false lifts every constraint.
    bool set_constraints(ColliderId id, FreezeAxes position, FreezeAxes rotation);

    /// The pair stops (or starts again) pushing each other in the simulation. Queries are not
    /// affected: a ray still hits both.
    bool ignore_collision(ColliderId a, ColliderId b, bool ignore = true);
    bool collision_ignored(ColliderId a, ColliderId b) const;

    // --- Simulation --------------------------------------------------------------------------

    /// Advances by `seconds` in fixed substeps (PhysicsSettings::fixed_step); a remainder
    /// shorter than a substep waits for the next call. Negative or NaN time is ignored.
    void step(float seconds);
    Vec3 gravity() const;
    void set_gravity(Vec3 gravity);
    /// Pairs that began or stopped touching during the last step().
    const std::vector<ContactEvent>& contact_events() const;

    // --- Queries (against enabled colliders on the mask's layers, triggers included) ---------
    // A zero or non-finite direction or origin, or a max_distance that is not above 0 (NaN
    // included) gives no hit; max_distance may be infinite and the direction need not be a unit
    // vector. A box, sphere or capsule that the ray or sphere starts inside is not hit. A mesh is
    // a two-sided surface: a ray from inside a closed mesh hits its far side.

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask) const;
    /// One hit per collider the ray crosses (the nearest where it crosses a mesh several times),
    /// nearest first.
    std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask) const;
    /// The first collider a sphere moved from `origin` touches; the distance is how far its
    /// centre travels. A radius of 0 is a ray; a negative or non-finite one finds nothing.
    std::optional<RaycastHit> sphere_cast(Vec3 origin, float radius, Vec3 direction, float max_distance,
                                          LayerMask mask) const;
    /// Colliders touching the sphere (radius > 0), in id order.
    std::vector<ColliderId> overlap_sphere(Vec3 center, float radius, LayerMask mask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rl
