#pragma once
// The control rig with the touch controls of a mission screen, placed in pixels on an
// 800 × 600 viewport: the stick on the left, a button on the right, the look area behind them.
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"
#include "platform/touch/touch_look_area.h"
#include "tests/input/control_rig.h"

namespace rl::test {

class TouchRig : public ControlRig {
protected:
    static constexpr Vec2 kStick{100, 100};  // centre, radius 50
    static constexpr Vec2 kButton{650, 100}; // inside the button (600, 50)–(700, 150)
    static constexpr Vec2 kFree{400, 400};   // on no stick or button

    TouchRig() {
        Object& ui = scene().create_object("TouchControls");
        look = &ui.add_component<TouchLookArea>();
        look->degrees_per_pixel = 0.5f;
        stick = &ui.add_component<TouchJoystick>();
        stick->viewport_fractions = false;
        stick->centre = kStick;
        stick->radius = 50.0f;
        button = &ui.add_component<TouchButton>();
        button->viewport_fractions = false;
        button->position = {600, 50};
        button->size = {100, 100};
    }

    void down(int finger, Vec2 at) { input().inject_touch(finger, TouchPhase::began, at); }
    void drag(int finger, Vec2 to) { input().inject_touch(finger, TouchPhase::moved, to); }
    void lift(int finger, Vec2 at) { input().inject_touch(finger, TouchPhase::ended, at); }

    TouchLookArea* look = nullptr;
    TouchJoystick* stick = nullptr;
    TouchButton* button = nullptr;
};

}  // namespace rl::test
