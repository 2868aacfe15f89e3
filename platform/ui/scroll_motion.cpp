/*
 * Keeps the content's offset and speed on each axis, with the offset's range given by lowest() and
 * highest() from the two boxes. During a drag the offset is worked out from where the drag began
 * and step() only measures speed; after the release step() spends that speed on a glide or a
 * spring back. The bounds must be up to date before any of this, since they are read afresh on
 * each call.
 */
#include "platform/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

constexpr float kStopSpeed = 1.0f;  // units per second under which a glide or spring stops

/// Dragging past the bounds moves the content less and less, never more than a view's length.
float rubber(float over, float view_size) {
    if (view_size <= 0.0f) return 0.0f;
    // In a view of 100, dragging 100 too far shows as (1 - 1 / 1.55) * 100, about 35.5, and the
    // result nears 100 however far the pointer goes.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / view_size + 1.0f)) * view_size * (over < 0.0f ? -1.0f : 1.0f);
}

bool axis_on(int axis, const ScrollSettings& s) { return axis == 0 ? s.horizontal : s.vertical; }

}  // namespace

ScrollMovement scroll_movement_from(std::string_view name) {
    if (name == "unrestricted") return ScrollMovement::unrestricted;
    if (name == "clamped") return ScrollMovement::clamped;
    return ScrollMovement::elastic;
}

// A content shorter than its view rests at its left end horizontally and at its top end vertically.
float ScrollMotion::lowest(int axis) const {
    // Content 0..300 in a view 0..100 may move from -200 to 0. Content 0..60 gets equal limits
    // from both functions, 0 on x and 40 on y, which pins it to the left or top end.
    const float covering = view_.max[axis] - content_.max[axis];
    if (content_.max[axis] - content_.min[axis] >= view_.max[axis] - view_.min[axis]) return covering;
    return axis == 0 ? view_.min[axis] - content_.min[axis] : covering;
}

float ScrollMotion::highest(int axis) const {
    const float covering = view_.min[axis] - content_.min[axis];
    if (content_.max[axis] - content_.min[axis] >= view_.max[axis] - view_.min[axis]) return covering;
    return axis == 0 ? covering : view_.max[axis] - content_.max[axis];
}

Vec2 ScrollMotion::overshoot(Vec2 position) const {
    Vec2 off(0.0f);
    // std::clamp needs its low limit not to exceed the high one; the short-content cases in
    // lowest() and highest() see to that.
    for (int a = 0; a < 2; ++a) off[a] = std::clamp(position[a], lowest(a), highest(a)) - position[a];
    return off;
}

void ScrollMotion::begin_drag(Vec2 pointer) {
    dragging_ = true;
    drag_start_pointer_ = pointer;
    drag_start_content_ = position_;
    velocity_ = Vec2(0.0f);
}

void ScrollMotion::drag(Vec2 pointer, const ScrollSettings& settings) {
    if (!dragging_) return;
    Vec2 target = position_;
    for (int a = 0; a < 2; ++a) {
        // Measured from the start of the drag, not added move by move, so the rubber band's
        // shortening does not build up and the content comes back under the pointer.
        if (axis_on(a, settings)) target[a] = drag_start_content_[a] + pointer[a] - drag_start_pointer_[a];
    }
    if (settings.movement != ScrollMovement::unrestricted) {
        const Vec2 off = overshoot(target);
        target += off;
        if (settings.movement == ScrollMovement::elastic) {
            for (int a = 0; a < 2; ++a) {
                // off points inwards, so subtracting its shortened length goes outwards again:
                // past a bound at 0, a target of 100 in a view of 100 ends at about 35.5.
                if (off[a] != 0.0f) target[a] -= rubber(off[a], view_.max[a] - view_.min[a]);
            }
        }
    }
    position_ = target;
}

void ScrollMotion::step(float delta_time, const ScrollSettings& settings) {
    if (delta_time <= 0.0f) return;
    if (dragging_) {
        // A step of 0.02 s takes in a fifth of the newest speed, which evens out jitter; holding
        // still before letting go fades the glide away.
        if (settings.inertia) velocity_ = glm::mix(velocity_, (position_ - previous_) / delta_time, std::min(1.0f, delta_time * 10.0f));
        previous_ = position_;
        return;
    }
    const Vec2 off = settings.movement == ScrollMovement::unrestricted ? Vec2(0.0f) : overshoot(position_);
    for (int a = 0; a < 2; ++a) {
        float& speed = velocity_[a];
        if (settings.movement == ScrollMovement::elastic && off[a] != 0.0f) {
            const float target = position_[a] + off[a];
            position_[a] = smooth_damp(position_[a], target, speed, std::max(settings.elasticity, 1e-4f), delta_time);
            if (std::abs(speed) < kStopSpeed) speed = 0.0f;
            // Close enough to rest exactly on the bound rather than creep towards it forever.
            if (speed == 0.0f && std::abs(target - position_[a]) < 0.01f) position_[a] = target;
        } else if (settings.inertia) {
            // The power of the elapsed time makes the decay independent of the frame rate: at
            // 0.135, two steps of half a second leave about 0.37 and then 0.135 of the speed.
            speed *= std::pow(std::clamp(settings.deceleration_rate, 0.0f, 1.0f), delta_time);
            if (std::abs(speed) < kStopSpeed) speed = 0.0f;
            position_[a] += speed * delta_time;
        } else {
            speed = 0.0f;
        }
    }
    // Runs after the glide has moved the content, so a clamped list is back on its bound before
    // anyone reads the position.
    if (settings.movement == ScrollMovement::clamped) position_ += overshoot(position_);
    previous_ = position_;
}

Vec2 ScrollMotion::normalized_position() const {
    Vec2 n(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float span = highest(a) - lowest(a);
        // Content that fits its view has no span to divide by and reports 0. With limits -200 and
        // 0, an offset of -50 gives 0.25.
        n[a] = span > 0.0f ? (highest(a) - position_[a]) / span : 0.0f;
    }
    return n;
}

void ScrollMotion::set_normalized_position(Vec2 normalized) {
    for (int a = 0; a < 2; ++a) position_[a] = highest(a) - normalized[a] * (highest(a) - lowest(a));
    velocity_ = Vec2(0.0f);
    previous_ = position_;
}

}  // namespace rl
