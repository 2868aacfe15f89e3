#pragma once
// The free part of the screen: a finger that begins there, on no joystick or button, turns the
// view as it drags, like the mouse (right and up are positive).
#include "platform/engine/reflect.h"
#include "platform/touch/touch_control.h"

namespace rl {

class TouchLookArea : public TouchControl {
public:
    Vec2 position{0.0f, 0.0f};  ///< bottom-left corner: shares of the viewport, or pixels
    Vec2 size{1.0f, 1.0f};      ///< shares of the viewport's width and height, or pixels
    bool viewport_fractions = true;   ///< false: position and size are in pixels
    float degrees_per_pixel = 0.15f;  ///< look turn per pixel dragged, at sensitivity 1

    int priority() const override { return 1; }
    bool contains(Vec2 point, const Viewport& viewport) const override;

    static void reflect(Reflect<TouchLookArea>& r) {
        r.field("position", &TouchLookArea::position)
            .field("size", &TouchLookArea::size)
            .field("viewport_fractions", &TouchLookArea::viewport_fractions)
            .field("degrees_per_pixel", &TouchLookArea::degrees_per_pixel);
    }

protected:
    void on_follow(const Touch& touch, const Viewport& viewport, ControlState* state) override;
};

}  // namespace rl
