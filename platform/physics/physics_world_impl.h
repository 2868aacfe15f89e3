#pragma once
// Private to platform/physics: the Bullet world behind PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>

#include "platform/physics/collider_record.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/ignore_pair_dispatcher.h"
#include "platform/physics/physics_world.h"

namespace rl {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 to_vec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat to_quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl();

    ColliderRecord* find(ColliderId id);
    const ColliderRecord* find(ColliderId id) const;

    /// Puts the body into the Bullet world with the flags of its kind (or takes it out).
    void link(ColliderRecord& collider);
    void unlink(ColliderRecord& collider);
    /// Out of the world, apply_body_settings, back in: needed when the kind or shape changes.
    void relink(ColliderRecord& collider);
    /// Sets the body's kind, mass, gravity and constraints from the collider's fields.
    void apply_body_settings(ColliderRecord& collider);
    /// Changes the body's kind, keeping the count of dynamic bodies.
    void set_kind(ColliderRecord& collider, BodyKind kind);
    /// Wakes sleeping bodies in this box, so they notice something left or moved.
    void wake_in(const btVector3& min, const btVector3& max);
    void wake_around(const btCollisionObject& object);
    /// A ray length that reaches past every collider from `origin`, for unbounded casts.
    btScalar reach_from(const btVector3& origin) const;

    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    IgnorePairDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unordered_map<ColliderId, std::unique_ptr<ColliderRecord>> colliders;
    ColliderId next_id = 1;
    int dynamic_bodies = 0;  // only these sleep, so with none there is nothing to wake
    std::uint64_t dynamic_changes = 0;
    double unsimulated = 0.0;  // seconds of step() time not yet covered by a substep
    ContactTracker contacts;
};

}  // namespace rl
