#pragma once
// Private to platform/physics: Bullet result callbacks that filter by our layer mask.
// Every collider's Bullet object carries its id in the user index, its layer in user
// index 2 and its owner in the user pointer.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_types.h"

namespace rl {

bool mask_accepts(LayerMask mask, const btBroadphaseProxy* proxy);

/// The nearest hit, or the nearest hit on every collider the ray crosses.
class MaskedRayCallback : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;  // world space
    };

    MaskedRayCallback(LayerMask mask, bool all_hits) : mask_(mask), all_hits_(all_hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return mask_accepts(mask_, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override;

    /// Unordered. A mesh is reported once for every triangle the ray crosses.
    const std::vector<Hit>& hits() const { return hits_; }

private:
    LayerMask mask_;
    bool all_hits_;
    std::vector<Hit> hits_;
};

/// The nearest hit of a swept sphere. Colliders the sphere already overlaps where it starts
/// are not hits, as with rays that start inside a collider.
class MaskedSweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    explicit MaskedSweepCallback(LayerMask mask) : mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return mask_accepts(mask_, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override;

    const btCollisionObject* object = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

private:
    LayerMask mask_;
};

/// Every collider touching a probe object.
class MaskedOverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    MaskedOverlapCallback(LayerMask mask, const btCollisionObject* probe) : mask_(mask), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return mask_accepts(mask_, proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int part_a, int index_a,
                             const btCollisionObjectWrapper* b, int part_b, int index_b) override;

    /// Unordered, may repeat.
    std::vector<ColliderId> ids;

private:
    LayerMask mask_;
    const btCollisionObject* probe_;
};

}  // namespace rl
