// On-screen buttons press their control once per touch; the look area turns the view; two
// fingers work at once.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "tests/touch/touch_rig.h"

namespace rl {
namespace {

class TouchButtonTest : public test::TouchRig {};

// Pointers to members let one loop read a different flag of the same frame record for each
// control.
struct ButtonCase {
    std::string control;
    bool test::ControlFrame::*pressed;
    bool test::ControlFrame::*held;  // null: the control has no hold
};

TEST_F(TouchButtonTest, ButtonPressesItsControlOncePerTouch) {
    using F = test::ControlFrame;
    const ButtonCase cases[] = {
        {"fire", &F::fire_pressed, &F::fire_held}, {"aim", &F::aim_pressed, &F::aim_held},
        {"jump", &F::jump_pressed, nullptr},       {"crouch", &F::crouch_pressed, nullptr},
        {"reload", &F::reload_pressed, nullptr},   {"zoom_in", &F::zoom_in_pressed, nullptr},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.control);
        button->control = c.control;
        // All the cases share one button, whose count runs on from case to case, so the check is
        // on the difference.
        const int before = button->press_count();
        // The second touch uses the same finger number, which shows that lifting makes the button
        // ready to be pressed again.
        for (int touch = 0; touch < 2; ++touch) {
            down(0, kButton);
            const F first = frame();
            const F second = frame();
            drag(0, {200, 500});  // sliding off keeps the hold
            const F third = frame();
            lift(0, {200, 500});
            const F lifted = frame();
            // The press shows in the first frame alone, while the hold lasts through the slide and
            // ends in the frame of the lift.
            EXPECT_TRUE(first.*c.pressed);
            EXPECT_FALSE(second.*c.pressed);
            EXPECT_FALSE(third.*c.pressed);
            EXPECT_FALSE(lifted.*c.pressed);
            if (c.held) {
                EXPECT_TRUE(first.*c.held && second.*c.held && third.*c.held);
                EXPECT_FALSE(lifted.*c.held);
            }
            // The slide goes from x 650 to 200. At 0.5 degrees per pixel it would turn the view by
            // -225 if the look area followed this finger.
            EXPECT_EQ(third.look_x, 0.0f) << "the button's finger does not turn the view";
        }
        EXPECT_EQ(button->press_count(), before + 2);
    }
}

// A touch belongs to whatever it began on, so the frame between going down and dragging is needed
// to settle that before the finger reaches the button.
TEST_F(TouchButtonTest, FingerSlidingOntoTheButtonDoesNotPressIt) {
    down(0, kFree);
    frame();
    drag(0, kButton);
    const test::ControlFrame f = frame();
    EXPECT_FALSE(f.fire_pressed);
    EXPECT_FALSE(f.fire_held);
    EXPECT_EQ(button->press_count(), 0);
}

TEST_F(TouchButtonTest, UnknownControlIsReportedOnceAndPressesNothing) {
    button->control = "shoot";
    LogCapture log;
    // Two touches over four frames: a message written per touch or per frame would be counted more
    // than once.
    for (int i = 0; i < 2; ++i) {
        down(0, kButton);
        const test::ControlFrame f = frame();
        EXPECT_FALSE(f.fire_pressed || f.fire_held || f.jump_pressed);
        lift(0, kButton);
        frame();
    }
    EXPECT_EQ(log.count("unknown control 'shoot'"), 1);
    EXPECT_TRUE(log.contains("TouchControls"));
    // The message also lists the control names that would be accepted.
    EXPECT_TRUE(log.contains("fire, aim"));
}

TEST_F(TouchButtonTest, DisablingAHeldButtonLetsGo) {
    down(0, kButton);
    EXPECT_TRUE(frame().fire_held);
    // No ended event is sent, so the hold can end only through the disabling. A finger of -1 means
    // that none holds the button.
    button->set_enabled(false);
    EXPECT_FALSE(frame().fire_held);
    EXPECT_EQ(button->finger(), -1);
}

TEST_F(TouchButtonTest, FreeScreenDragTurnsTheView) {
    down(1, kFree);
    // Going down only sets the starting point; turning needs a movement after it.
    EXPECT_EQ(frame().look_x, 0.0f);
    drag(1, kFree + Vec2(20, -10));
    const test::ControlFrame f = frame();
    // 20 and -10 pixels at 0.5 degrees per pixel give 10 and -5.
    EXPECT_FLOAT_EQ(f.look_x, 10.0f);
    EXPECT_FLOAT_EQ(f.look_y, -5.0f);
    EXPECT_EQ(frame().look_x, 0.0f) << "a still finger does not turn";
}

TEST_F(TouchButtonTest, AFingerOnTheInterfaceTakesNoControl) {
    // The panels span (350, 350)–(450, 450) and (600, 50)–(700, 150), so both touches begin on the
    // interface. The later drag stays with the interface too.
    interface_panel({350, 350}, {100, 100});  // over the free screen and over the button
    interface_panel({600, 50}, {100, 100});
    down(1, kFree);
    down(2, kButton);
    frame();
    drag(1, kFree + Vec2(20, -10));
    const test::ControlFrame f = frame();
    EXPECT_EQ(f.look_x, 0.0f);
    EXPECT_FALSE(f.fire_held);
    EXPECT_EQ(button->press_count(), 0);
}

TEST_F(TouchButtonTest, StickAndFireWithTwoFingersAtOnce) {
    down(0, kStick);
    frame();
    // 50 pixels is the whole radius, so the axis reads 1. The button goes down before the same
    // frame runs, so both must be handled together.
    drag(0, kStick + Vec2(50, 0));
    down(1, kButton);
    test::ControlFrame f = frame();
    EXPECT_EQ(f.move_x, 1.0f);
    EXPECT_TRUE(f.fire_pressed);
    EXPECT_TRUE(f.fire_held);

    // The position counts from the centre, not from the last drag: 25 / 50 gives 0.5 upwards, and
    // the sideways part falls back to 0.
    drag(0, kStick + Vec2(0, 25));
    f = frame();
    EXPECT_NEAR(f.move_y, 0.5f, 1e-5f);
    EXPECT_EQ(f.move_x, 0.0f);
    EXPECT_TRUE(f.fire_held);

    lift(1, kButton);
    f = frame();
    EXPECT_FALSE(f.fire_held);
    EXPECT_NEAR(f.move_y, 0.5f, 1e-5f) << "lifting the fire finger leaves the stick alone";
    EXPECT_EQ(button->press_count(), 1);
}

}  // namespace
}  // namespace rl
