#pragma once
// One pointer from press to release: where it went down, where it is, and whether it has moved
// far enough to be a drag rather than a tap (a press that drags is no click).
#include "platform/engine/math.h"

namespace rl {

class PointerGesture {
public:
    explicit PointerGesture(float drag_threshold = 10.0f) : threshold_(drag_threshold) {}

    /// Pressed at `at` (pixels).
    void press(Vec2 at) { press_ = position_ = at, delta_ = Vec2(0.0f), dragging_ = false; }
    /// Now at `at`; returns true in the one move that first goes past the threshold.
    bool move(Vec2 at) {
        delta_ = at - position_;
        position_ = at;
        if (dragging_ || glm::dot(at - press_, at - press_) < threshold_ * threshold_) return false;
        dragging_ = true;
        return true;
    }

    Vec2 press_position() const { return press_; }
    Vec2 position() const { return position_; }
    Vec2 delta() const { return delta_; }  ///< moved in the last move
    bool dragging() const { return dragging_; }
    float threshold() const { return threshold_; }
    void set_threshold(float pixels) { threshold_ = pixels; }

private:
    float threshold_;
    Vec2 press_{0.0f};
    Vec2 position_{0.0f};
    Vec2 delta_{0.0f};
    bool dragging_ = false;
};

}  // namespace rl
