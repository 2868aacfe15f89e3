#pragma once
// An on-screen button: a rectangle that a finger beginning on it presses. It drives one of the
// player's controls by name: "fire", "aim", "crouch", "prone", "jump", "reload", "next_weapon",
// "previous_weapon", "zoom_in", "zoom_out", "use", "melee", "sprint", "toggle_camera".
// The control's press lasts the one frame the finger went down; its hold (fire, aim, sprint,
// toggle_camera) lasts until the finger lifts, wherever it slides meanwhile.
#include <string>

#include "platform/engine/reflect.h"
#include "platform/touch/touch_control.h"

namespace rl {

class TouchButton : public TouchControl {
public:
    std::string control = "fire";
    Vec2 position{0.8f, 0.2f};  ///< bottom-left corner: shares of the viewport, or pixels
    Vec2 size{0.12f, 0.16f};    ///< shares of the viewport's width and height, or pixels
    bool viewport_fractions = true;  ///< false: position and size are in pixels
    std::string label;          ///< drawn on the button; empty: none
    Vec4 color{1.0f, 1.0f, 1.0f, 0.3f};

    /// True while a finger holds it.
    bool held() const { return finger() >= 0; }
    /// How many times a finger has pressed it.
    int press_count() const { return press_count_; }
    PixelRect rect_pixels(const Viewport& viewport) const;

    bool contains(Vec2 point, const Viewport& viewport) const override;
    void draw(TouchPainter& painter, const Viewport& viewport) const override;

    /// A control's name and its flags in the ControlState.
    struct Binding;

    static void reflect(Reflect<TouchButton>& r) {
        r.field("control", &TouchButton::control)
            .field("position", &TouchButton::position)
            .field("size", &TouchButton::size)
            .field("viewport_fractions", &TouchButton::viewport_fractions)
            .field("label", &TouchButton::label)
            .field("color", &TouchButton::color);
    }

protected:
    void on_grab(const Touch& touch, const Viewport& viewport, ControlState* state) override;
    void on_follow(const Touch& touch, const Viewport& viewport, ControlState* state) override;
    void on_release(ControlState* state) override;

private:
    const Binding* resolve();
    const Binding* binding_ = nullptr;  // of the finger that holds it
    std::string reported_;              // the unknown name already logged
    int press_count_ = 0;
};

}  // namespace rl
