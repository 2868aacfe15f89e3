// The on-screen stick: where the finger is inside the circle becomes the move axes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/kit/desktop_controls.h"
#include "tests/touch/touch_rig.h"

namespace rl {
namespace {

class TouchJoystickTest : public test::TouchRig {};

// A finger position in pixels and the axes it must give, with the stick's centre at (100, 100) and
// its radius 50.
struct KnobCase {
    Vec2 finger;  // where the finger is dragged after going down on the centre
    Vec2 axes;
};

TEST_F(TouchJoystickTest, KnobGivesTheAxesClampedToTheRim) {
    const float d = 0.70710678f;
    // Each axis is the offset from the centre divided by the radius: (140, 130) gives (40, 30) /
    // 50 = (0.8, 0.6), exactly on the rim. Beyond the rim the length is cut to 1 and the direction
    // kept, so (300, 300) gives d on both axes.
    const KnobCase cases[] = {
        {{100, 100}, {0, 0}},   {{125, 100}, {0.5f, 0}}, {{100, 75}, {0, -0.5f}},  {{140, 130}, {0.8f, 0.6f}},
        {{150, 100}, {1, 0}},   {{300, 100}, {1, 0}},    {{100, -400}, {0, -1}},   {{300, 300}, {d, d}},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finger at " << c.finger.x << ", " << c.finger.y);
        down(0, kStick);
        frame();
        drag(0, c.finger);
        const test::ControlFrame f = frame();
        EXPECT_NEAR(f.move_x, c.axes.x, 1e-5f);
        EXPECT_NEAR(f.move_y, c.axes.y, 1e-5f);
        // The stick feeds both the move fields and its own named axes, so each pair is checked.
        EXPECT_NEAR(f.joystick_x, c.axes.x, 1e-5f);
        EXPECT_NEAR(f.joystick_y, c.axes.y, 1e-5f);
        EXPECT_LE(glm::length(stick->value()), 1.0f + 1e-5f);
        EXPECT_EQ(f.look_x, 0.0f) << "the stick's finger does not turn the view";
        // The lift and the frame after it free the stick, so the next case starts with a new
        // touch.
        lift(0, c.finger);
        frame();
    }
}

TEST_F(TouchJoystickTest, FingerDownOffCentreMovesAtOnceAndReleaseReturnsToZero) {
    // No drag is needed: the offset (30, 40) over the radius 50 gives (0.6, 0.8) in the very first
    // frame.
    down(2, {130, 140});
    test::ControlFrame f = frame();
    EXPECT_NEAR(f.move_x, 0.6f, 1e-5f);
    EXPECT_NEAR(f.move_y, 0.8f, 1e-5f);
    frame();
    EXPECT_NEAR(stick->value().y, 0.8f, 1e-5f) << "a still finger keeps the knob";

    lift(2, {130, 140});
    // The first pass is the frame of the lift, the second shows that the axes stay at zero
    // afterwards.
    for (int i = 0; i < 2; ++i) {
        f = frame();
        EXPECT_EQ(Vec2(f.move_x, f.move_y), Vec2(0));
        EXPECT_EQ(Vec2(f.joystick_x, f.joystick_y), Vec2(0));
    }
    EXPECT_EQ(stick->finger(), -1);
}

TEST_F(TouchJoystickTest, TouchThatBeginsOutsideDoesNotMoveIt) {
    // The finger is 60 pixels from the centre, outside the radius of 50.
    down(0, {160, 100});  // just past the rim
    frame();
    // This point is inside the circle and would read 0.4 if the stick took over a touch that began
    // elsewhere.
    drag(0, {120, 100});
    const test::ControlFrame f = frame();
    EXPECT_EQ(Vec2(f.move_x, f.move_y), Vec2(0));
    EXPECT_EQ(Vec2(f.joystick_x, f.joystick_y), Vec2(0));
    EXPECT_EQ(stick->finger(), -1);
}

TEST_F(TouchJoystickTest, PlacedAsSharesOfTheViewport) {
    stick->viewport_fractions = true;
    stick->centre = {0.25f, 0.5f};  // (200, 300) on 800 × 600
    stick->radius = 0.1f;           // of the shorter side: 60 pixels
    // 30 pixels right of the centre over a radius of 60 gives 0.5.
    down(0, {230, 300});
    const test::ControlFrame f = frame();
    EXPECT_NEAR(f.move_x, 0.5f, 1e-5f);
    EXPECT_NEAR(f.move_y, 0.0f, 1e-5f);
}

TEST_F(TouchJoystickTest, FingerOnTheStickWinsOverTheKeysUntilItLifts) {
    // The temporary stream closes at the end of the statement, so the bindings are complete on
    // disk before the component is created.
    std::ofstream(folder() / "bindings.json") << R"({"move_forward": ["w"]})";
    scene().create_object("Desktop").add_component<DesktopControls>().bindings_file = "bindings.json";
    // The key stays down for the whole test, so it competes with the finger and needs no second
    // press at the end.
    input().inject_key("w", true);
    EXPECT_EQ(frame().move_y, 1.0f);

    down(0, {150, 100});
    test::ControlFrame f = frame();
    // The key's forward 1 is replaced, not added to: the stick points right, so the forward axis
    // is 0.
    EXPECT_EQ(Vec2(f.move_x, f.move_y), Vec2(1, 0));
    EXPECT_EQ(Vec2(f.joystick_x, f.joystick_y), Vec2(1, 0));

    lift(0, {150, 100});
    // The frame of the lift itself is left unchecked; the keys must drive from the one after it.
    frame();
    f = frame();
    EXPECT_EQ(Vec2(f.move_x, f.move_y), Vec2(0, 1)) << "the keys drive again";
}

}  // namespace
}  // namespace rl
