#pragma once
// Turns finger events (down, move, up) into the frame's list of touches with their phases.
// A finger that goes down and up within one frame is still seen as began, then ended the
// frame after, so no tap is lost between two frames.
#include <span>
#include <vector>

#include "platform/input/touch.h"

namespace rl {

class TouchTracker {
public:
    enum class EventKind { down, move, up, cancel };
    struct Event {
        EventKind kind = EventKind::down;
        int finger_id = 0;
        Vec2 position{0.0f};  ///< pixels, bottom-left origin
    };

    /// Queues an event for the next update().
    void push(const Event& event) { queued_.push_back(event); }
    /// Starts a frame: forgets the fingers lifted last frame, then applies what was queued.
    void update();

    std::span<const Touch> touches() const { return touches_; }
    /// Every finger down this frame counts as taken away (canceled); what those fingers do
    /// afterwards is ignored until they are lifted and put down again.
    void cancel_all();
    /// The touch of this finger this frame, or nullptr.
    const Touch* find(int finger_id) const;
    /// The smallest finger id that neither a touch nor a waiting event uses.
    int free_id() const;

private:
    void apply(const Event& event, std::vector<Event>& later);
    Touch* find_mutable(int finger_id);

    std::vector<Touch> touches_;
    std::vector<Vec2> frame_start_;  // where each touch was when the frame began
    std::vector<Event> queued_;
    std::vector<Event> deferred_;    // events that belong to the next frame
};

}  // namespace rl
