#pragma once
// How a scroll view's content moves: follows the drag, glides on with inertia after release,
// springs back inside its bounds (elastic) or never leaves them (clamped). Pure arithmetic in
// the content's parent units, so it can be stepped and tested without a canvas.
#include <string_view>

#include "platform/engine/math.h"

namespace rl {

enum class ScrollMovement { unrestricted, elastic, clamped };

/// "unrestricted", "elastic" or "clamped"; anything else is elastic.
ScrollMovement scroll_movement_from(std::string_view name);

struct ScrollSettings {
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::elastic;
    float elasticity = 0.1f;          ///< seconds, about the time the spring takes to bring it back
    bool inertia = true;
    float deceleration_rate = 0.135f; ///< share of the glide speed left after one second
};

/// An axis-aligned box in the content's parent units.
struct ScrollBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

class ScrollMotion {
public:
    /// `content` is the content's box when its position is zero; `view` is the viewport's box.
    void set_bounds(ScrollBox content, ScrollBox view) { content_ = content, view_ = view; }
    /// The content's offset: moves it, stops any glide.
    void set_position(Vec2 position) { position_ = position, velocity_ = Vec2(0.0f); }
    /// Moved from outside (a helper lerping the content): goes on from there, keeping its speed.
    void follow(Vec2 position) { position_ = position; }
    Vec2 position() const { return position_; }
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    /// The pointer went past the drag threshold at `pointer` (same units as the boxes).
    void begin_drag(Vec2 pointer);
    /// The pointer is now at `pointer`.
    void drag(Vec2 pointer, const ScrollSettings& settings);
    void end_drag() { dragging_ = false; }
    /// Once a frame after the drag: tracks the drag's speed, or glides, springs and clamps.
    void step(float delta_time, const ScrollSettings& settings);

    /// How far the position lies outside its bounds (what brings it back), per axis.
    Vec2 overshoot(Vec2 position) const;
    /// 0..1 along each axis: x 0 shows the content's left end, y 1 its top end.
    Vec2 normalized_position() const;
    /// Moves to a normalized position (as above) on the enabled axes.
    void set_normalized_position(Vec2 normalized);

private:
    float lowest(int axis) const;
    float highest(int axis) const;

    ScrollBox content_;
    ScrollBox view_;
    Vec2 position_{0.0f};
    Vec2 velocity_{0.0f};
    Vec2 previous_{0.0f};
    Vec2 drag_start_content_{0.0f};
    Vec2 drag_start_pointer_{0.0f};
    bool dragging_ = false;
};

}  // namespace rl
