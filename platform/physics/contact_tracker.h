#pragma once
// Private to platform/physics: which collider pairs touch, and which started or stopped
// touching, read from Bullet's contact manifolds after each substep.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/physics_types.h"

namespace rl {

class ContactTracker {
public:
    /// Compares the touching pairs now with those after the previous substep.
    void update(btDispatcher& dispatcher);
    /// Events since the last clear, in the order they happened (pairs by id within a substep).
    const std::vector<ContactEvent>& events() const { return events_; }
    void clear_events() { events_.clear(); }
    /// A removed or disabled collider leaves no pairs behind and no pending events.
    void forget(ColliderId id);

private:
    struct Touch {
        std::uint64_t key;
        bool trigger;
        auto operator<=>(const Touch& other) const { return key <=> other.key; }
        bool operator==(const Touch& other) const { return key == other.key; }
    };

    std::vector<Touch> touching_;  // sorted by key
    std::vector<Touch> scratch_;
    std::vector<ContactEvent> events_;
};

}  // namespace rl
