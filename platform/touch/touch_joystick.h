#pragma once
// The on-screen stick: a circle whose knob follows the finger that began inside it. Its value,
// -1..1 on each axis (length at most 1), goes to the player's ControlState as the virtual axes
// "Joystick Move X" / "Joystick Move Y" and as move_x / move_y; it is 0 again once the finger lifts.
#include <string>

#include "platform/engine/reflect.h"
#include "platform/touch/touch_control.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class TouchJoystick : public TouchControl {
public:
    Vec2 centre{0.15f, 0.25f};  ///< the circle's centre: shares of the viewport, or pixels
    float radius = 0.12f;       ///< share of the viewport's shorter side, or pixels; > 0
    bool viewport_fractions = true;  ///< false: centre and radius are in pixels
    bool drives_move = true;    ///< also writes move_x / move_y, not only the named axes
    std::string axis_x = "Joystick Move X";
    std::string axis_y = "Joystick Move Y";
    Vec4 color{1.0f, 1.0f, 1.0f, 0.35f};
    /// On a canvas: the knob's rect, a child centred in the stick's rect, moved with the value.
    Ref<UiRect> knob;

    /// The knob's offset from the centre in radii: x right, y up, length at most 1.
    Vec2 value() const { return value_; }
    /// The circle in pixels for this viewport.
    Vec2 centre_pixels(const Viewport& viewport) const;
    float radius_pixels(const Viewport& viewport) const;

    bool contains(Vec2 point, const Viewport& viewport) const override;
    void draw(TouchPainter& painter, const Viewport& viewport) const override;

    static void reflect(Reflect<TouchJoystick>& r) {
        r.field("centre", &TouchJoystick::centre)
            .field("radius", &TouchJoystick::radius)
            .field("viewport_fractions", &TouchJoystick::viewport_fractions)
            .field("drives_move", &TouchJoystick::drives_move)
            .field("axis_x", &TouchJoystick::axis_x)
            .field("axis_y", &TouchJoystick::axis_y)
            .field("color", &TouchJoystick::color)
            .field("knob", &TouchJoystick::knob);
    }

protected:
    void on_grab(const Touch& touch, const Viewport& viewport, ControlState* state) override;
    void on_follow(const Touch& touch, const Viewport& viewport, ControlState* state) override;
    void on_release(ControlState* state) override;

private:
    void write(ControlState* state) const;
    void place_knob();
    Vec2 value_{0.0f};
};

}  // namespace rl
