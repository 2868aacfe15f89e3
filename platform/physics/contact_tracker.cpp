/*
 * Turns Bullet's manifolds into began and ended events by comparing two sorted lists of touching
 * pairs. An update fills scratch_ from the dispatcher, merges it with touching_ from the previous
 * update, then swaps the two. A pair travels as one 64-bit key, so sorting, comparing and
 * forgetting work on plain integers.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace rl {
namespace {

// Bullet can keep a manifold, and points in it, while two shapes are still slightly apart, so a
// manifold alone is not a touch. A distance of exactly 0 counts as one.
bool touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
    }
    return false;
}

bool is_trigger(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

ContactEvent event_of(std::uint64_t key, bool began, bool trigger) {
    return {static_cast<ColliderId>(key >> 32), static_cast<ColliderId>(key), began, trigger};
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
    scratch_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (!touching(manifold)) continue;
        const auto a = static_cast<ColliderId>(manifold.getBody0()->getUserIndex());
        const auto b = static_cast<ColliderId>(manifold.getBody1()->getUserIndex());
        // Ids 7 and 3 give (3 << 32) | 7 whichever body Bullet lists first, so a pair keeps its
        // key from one update to the next.
        const std::uint64_t key = (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
        scratch_.push_back({key, is_trigger(manifold.getBody0()) || is_trigger(manifold.getBody1())});
    }
    // Two colliders may share several manifolds. Sorting puts equal keys side by side, as unique
    // needs.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    // Both lists are sorted: one merge finds the pairs that began and those that ended.
    auto now = scratch_.begin();
    auto before = touching_.begin();
    while (now != scratch_.end() || before != touching_.end()) {
        if (before == touching_.end() || (now != scratch_.end() && now->key < before->key)) {
            events_.push_back(event_of(now->key, true, now->trigger));
            ++now;
        } else if (now == scratch_.end() || before->key < now->key) {
            // The trigger flag comes from the stored touch, since an ended pair has no entry in
            // the current list.
            events_.push_back(event_of(before->key, false, before->trigger));
            ++before;
        } else {
            ++now;
            ++before;
        }
    }
    touching_.swap(scratch_);
}

void ContactTracker::forget(ColliderId id) {
    // Erasing keeps the order of the rest, so touching_ stays sorted for the next merge.
    std::erase_if(touching_, [id](const Touch& touch) {
        return static_cast<ColliderId>(touch.key >> 32) == id || static_cast<ColliderId>(touch.key) == id;
    });
    std::erase_if(events_, [id](const ContactEvent& event) { return event.a == id || event.b == id; });
}

}  // namespace rl
