#pragma once
// Private to platform/physics: a dispatcher that skips contacts between pairs told to ignore
// each other. Queries never reach it, so ray and sphere casts still see both colliders.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <unordered_set>

#include "platform/physics/physics_types.h"

namespace rl {

class IgnorePairDispatcher : public btCollisionDispatcher {
public:
    explicit IgnorePairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    void set_ignored(ColliderId a, ColliderId b, bool ignored);
    bool ignored(ColliderId a, ColliderId b) const;
    /// Forgets every pair with this collider (it is being removed).
    void forget(ColliderId id);

private:
    static std::uint64_t key(ColliderId a, ColliderId b);

    std::unordered_set<std::uint64_t> pairs_;
};

}  // namespace rl
