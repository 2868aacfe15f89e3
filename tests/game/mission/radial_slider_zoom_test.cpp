// The touch zoom dial on a real player rig: a drag down from the first press height turns the
// knob, fills the arc and zooms the scope; the walk is held while the finger is on the dial;
// other fingers are ignored and every later drag measures from the first press.
#include <cmath>

#include "game/mission/radial_slider_zoom.h"
#include "platform/input/input_system.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

// Drives the dial with injected touches and mouse input, running frames after each step, and reads
// the result from the dial's fields, the look of arc and knob, and the rig's scope and mover. A
// drag's value is the percentage of the first press height that the finger has moved down: (800 -
// 400) / 800 gives 50. A press takes two calls, the injected touch and OnPointerDown, because
// OnPointerDown binds the finger whose moves then count. Between drags the look comes from the
// scope's zoom instead.
constexpr float kX = 1100.0f;

class RadialSliderZoomTest : public PlayerRig {
protected:
    RadialSliderZoomTest() {
        build();
        Object& dial_object = scene().create_object("ZoomDial");
        arc = &scene().create_object("Arc", &dial_object).add_component<ui::Image>();
        arc->fill_amount = 0.0f;
        knob = &scene().create_object("Knob", &dial_object);
        dial = &dial_object.add_component<radial_slider_zoom>();
        // Arc and knob are wired by hand before the first frame, so the dial never runs without
        // them here.
        dial->_bar = arc;
        dial->button = knob;
        frames(1);
    }
    InputSystem& input() { return engine().system<InputSystem>(); }
    /// A finger goes down on the dial at this height.
    void press(int finger, float y) {
        input().inject_touch(finger, TouchPhase::began, {kX, y});
        PointerEventData data;
        data.finger = finger;
        // The injected touch alone would leave slider_finger_id at -1; this call hands the finger
        // to the dial.
        dial->OnPointerDown(data);
        frames(1);
    }
    void drag(int finger, float y) {
        input().inject_touch(finger, TouchPhase::moved, {kX, y});
        frames(1);
    }
    void lift(int finger) {
        input().inject_touch(finger, TouchPhase::ended, {kX, 0.0f});
        frames(2);
    }
    /// Signed, as the read-back angle comes in 0..360.
    float knob_angle() const { return delta_angle(0.0f, knob->transform().local_euler_angles().z); }

    radial_slider_zoom* dial = nullptr;
    ui::Image* arc = nullptr;
    Object* knob = nullptr;
};

TEST_F(RadialSliderZoomTest, HalfWayDownTurnsTheKnobAndZoomsTheScope) {
    press(0, 800.0f);
    EXPECT_EQ(dial->slider_finger_id, 0);
    EXPECT_FLOAT_EQ(dial->start_pos_val, 800.0f);
    EXPECT_TRUE(mover->walk_held());

    drag(0, 400.0f);
    EXPECT_FLOAT_EQ(dial->_value, 50.0f);
    // Half of a 155 degree sweep, as a share of the full circle: 0.5 * 155 / 360 is about 0.215.
    EXPECT_NEAR(arc->fill_amount, 50.0f / 100.0f * 155.0f / 360.0f, 1e-5f);
    EXPECT_NEAR(knob_angle(), -77.5f, 1e-3f);
    EXPECT_TRUE(scope->zoomed());

    lift(0);
    EXPECT_FALSE(dial->can_save_value);
    EXPECT_EQ(dial->slider_finger_id, -1);
    EXPECT_FALSE(mover->walk_held());
}

TEST_F(RadialSliderZoomTest, ADragAboveThePressIsSentWhileTheDialKeepsItsLook) {
    press(0, 800.0f);
    drag(0, 400.0f);
    drag(0, 900.0f);
    // 100 above the press height of 800 is -100 / 800, so -12.5 percent; the value is not clamped
    // at zero.
    EXPECT_NEAR(dial->_value, -12.5f, 1e-4f);
    EXPECT_NEAR(knob_angle(), -77.5f, 1e-3f) << "the look stays at the last value inside the dial";
    EXPECT_FALSE(scope->zoomed()) << "the negative value reached the weapon";
}

TEST_F(RadialSliderZoomTest, BetweenDragsTheKnobFollowsTheZoomInForce) {
    press(0, 800.0f);
    drag(0, 400.0f);
    lift(0);
    scope->leave_zoom();  // as a weapon switch or the aim let go does
    frames(1);
    EXPECT_NEAR(knob_angle(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arc->fill_amount, 0.0f);

    struct Case { const char* name; int zoom_ins; float angle; };
    // The middle step sits at two thirds of the sweep, about -103.3 degrees, not at half, so the
    // knob is not spaced evenly by step count.
    for (const Case c : {Case{"first step", 1, 0.0f}, Case{"middle step", 2, -155.0f * 2.0f / 3.0f}, Case{"last step", 3, -155.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case counts its steps from the unzoomed scope; without this they would add to those
        // of the case before.
        scope->leave_zoom();
        for (int i = 0; i < c.zoom_ins; ++i) scope->zoom_in();
        frames(1);
        EXPECT_NEAR(knob_angle(), c.angle, 1e-2f);
    }
}

TEST_F(RadialSliderZoomTest, OtherFingersAreIgnoredAndLaterDragsMeasureFromTheFirstPress) {
    press(0, 800.0f);
    input().inject_touch(1, TouchPhase::began, {200.0f, 300.0f});
    frames(1);
    // Had the dial followed this finger, 100 against the start of 800 would have given 87.5
    // instead of 0.
    input().inject_touch(1, TouchPhase::moved, {200.0f, 100.0f});
    frames(1);
    EXPECT_EQ(dial->slider_finger_id, 0);
    EXPECT_FLOAT_EQ(dial->_value, 0.0f);
    input().inject_touch(1, TouchPhase::ended, {200.0f, 100.0f});
    lift(0);

    press(2, 600.0f);
    EXPECT_FLOAT_EQ(dial->start_pos_val, 800.0f);
    drag(2, 200.0f);
    // Measured from the first press: (800 - 200) / 800 is 75 percent. From this finger's own press
    // at 600 it would be about 66.7.
    EXPECT_FLOAT_EQ(dial->_value, 75.0f);
}

TEST_F(RadialSliderZoomTest, ValuesOutsideTheDialLeaveItsLook) {
    dial->value_change(40.0f);
    const float fill = arc->fill_amount;
    // 100 is itself outside: the range that changes the look stops just short of it.
    for (const float outside : {-5.0f, 100.0f, 250.0f}) {
        dial->value_change(outside);
        EXPECT_FLOAT_EQ(arc->fill_amount, fill) << outside;
    }
}

TEST_F(RadialSliderZoomTest, WithoutAPressTouchesDoNothing) {
    // No OnPointerDown here, so no finger is bound and the same 400 drag that zooms in the first
    // test has no effect.
    input().inject_touch(0, TouchPhase::began, {kX, 800.0f});
    frames(1);
    input().inject_touch(0, TouchPhase::moved, {kX, 400.0f});
    frames(1);
    EXPECT_EQ(dial->slider_finger_id, -1);
    EXPECT_FALSE(scope->zoomed());
    EXPECT_FALSE(mover->walk_held());
}

TEST_F(RadialSliderZoomTest, OnADesktopTheMouseDragsItAsAFinger) {
    input().inject_mouse_position({kX, 800.0f});
    input().inject_key("mouse left", true);
    // Left at its default finger, which the dial must take as kMousePointer.
    PointerEventData data;  // the mouse's press
    dial->OnPointerDown(data);
    frames(1);
    EXPECT_EQ(dial->slider_finger_id, kMousePointer);
    EXPECT_TRUE(mover->walk_held());
    input().inject_mouse_position({kX, 400.0f});
    frames(1);
    EXPECT_FLOAT_EQ(dial->_value, 50.0f);
    input().inject_key("mouse left", false);
    frames(1);
    EXPECT_FALSE(dial->can_save_value);
    EXPECT_FALSE(mover->walk_held());
}

}  // namespace
}  // namespace rl::test
