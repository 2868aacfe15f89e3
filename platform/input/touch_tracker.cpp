/*
 * Turns queued finger events into the frame's list of touches. update() drops the touches that
 * ended last frame, applies deferred events before fresh ones, then works out movement. apply()
 * either changes a touch or puts the event off to the next update(), so a begin and an end stay
 * visible for a frame each. touches_ and frame_start_ run in parallel by index and must grow and
 * shrink together.
 */
#include "platform/input/touch_tracker.h"

#include <algorithm>

namespace rl {

const Touch* TouchTracker::find(int finger_id) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger_id == finger_id; });
    return it == touches_.end() ? nullptr : &*it;
}

Touch* TouchTracker::find_mutable(int finger_id) { return const_cast<Touch*>(find(finger_id)); }

// Waiting events count as well, because their fingers may not be in touches_ yet. With touches 0
// and 2 and a queued down for 1, the answer is 3.
int TouchTracker::free_id() const {
    const auto used = [&](int id) {
        const auto same = [id](const Event& e) { return e.finger_id == id; };
        return find(id) != nullptr || std::any_of(queued_.begin(), queued_.end(), same) ||
               std::any_of(deferred_.begin(), deferred_.end(), same);
    };
    int id = 0;
    while (used(id)) ++id;
    return id;
}

void TouchTracker::cancel_all() {
    for (Touch& t : touches_) {
        if (touch_down(t.phase)) t.phase = TouchPhase::canceled;
    }
    // A finger that went down and up within the frame waits with its lift for the next frame.
    std::erase_if(deferred_, [&](const Event& e) { return find(e.finger_id) != nullptr; });
}

void TouchTracker::update() {
    // Must run before the loop below, which would turn lifted fingers back into stationary ones.
    std::erase_if(touches_, [](const Touch& t) { return !touch_down(t.phase); });
    frame_start_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::stationary;
        frame_start_.push_back(t.position);
    }
    std::vector<Event> events = std::move(deferred_);
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    deferred_.clear();
    for (const Event& e : events) apply(e, deferred_);

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // A new touch keeps its zero delta even if a move followed its down in the same frame.
        if (t.phase == TouchPhase::began) continue;
        t.delta = t.position - frame_start_[i];
        if (t.phase == TouchPhase::stationary && t.delta != Vec2(0.0f)) t.phase = TouchPhase::moved;
    }
}

void TouchTracker::apply(const Event& e, std::vector<Event>& later) {
    // Once one of a finger's events waits for the next frame, the rest of its events wait too.
    const bool waiting = std::any_of(later.begin(), later.end(), [&](const Event& w) { return w.finger_id == e.finger_id; });
    Touch* touch = find_mutable(e.finger_id);
    const bool lifted = touch != nullptr && !touch_down(touch->phase);
    const bool ends = e.kind == EventKind::up || e.kind == EventKind::cancel;
    // For down, up, down in one frame, the first down begins the touch and the rest wait. The next
    // frame ends it, and the second down begins a new touch in the third.
    if (waiting || (lifted && e.kind == EventKind::down) || (ends && touch != nullptr && touch->phase == TouchPhase::began)) {
        later.push_back(e);
        return;
    }
    if (e.kind == EventKind::down && touch == nullptr) {
        touches_.push_back(Touch{e.finger_id, TouchPhase::began, e.position, Vec2(0.0f)});
        frame_start_.push_back(e.position);
        return;
    }
    if (touch == nullptr || lifted) return;  // a finger we never saw go down
    // A repeated down for a finger already held also lands here and only moves it.
    touch->position = e.position;
    if (e.kind == EventKind::up) touch->phase = TouchPhase::ended;
    if (e.kind == EventKind::cancel) touch->phase = TouchPhase::canceled;
}

}  // namespace rl
