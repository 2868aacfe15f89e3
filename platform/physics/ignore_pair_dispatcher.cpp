/*
 * Adds a set of ignored collider pairs to Bullet's own contact filter. The key puts the smaller id
 * in the upper half, so (a, b) and (b, a) name the same entry wherever the set is read or changed.
 */
#include "platform/physics/ignore_pair_dispatcher.h"

#include <algorithm>
#include <iterator>

namespace rl {

std::uint64_t IgnorePairDispatcher::key(ColliderId a, ColliderId b) {
    const auto low = static_cast<std::uint64_t>(std::min(a, b));
    const auto high = static_cast<std::uint64_t>(std::max(a, b));
    return (low << 32) | high;
}

bool IgnorePairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    // Saves building a key and hashing it for each candidate pair while nothing is ignored.
    if (pairs_.empty()) return true;
    return !ignored(static_cast<ColliderId>(a->getUserIndex()), static_cast<ColliderId>(b->getUserIndex()));
}

void IgnorePairDispatcher::set_ignored(ColliderId a, ColliderId b, bool ignored) {
    if (ignored) {
        pairs_.insert(key(a, b));
    } else {
        pairs_.erase(key(a, b));
    }
}

bool IgnorePairDispatcher::ignored(ColliderId a, ColliderId b) const { return pairs_.contains(key(a, b)); }

void IgnorePairDispatcher::forget(ColliderId id) {
    // The hash finds whole pairs, not single ids, so the full set is scanned.
    std::erase_if(pairs_, [id](std::uint64_t pair) {
        return static_cast<ColliderId>(pair >> 32) == id || static_cast<ColliderId>(pair) == id;
    });
}

}  // namespace rl
