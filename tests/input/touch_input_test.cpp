// Touches as the input system reports them: finger ids, phases, positions and deltas, from
// injected finger events and from the mouse playing a finger.
#include <gtest/gtest.h>

#include "tests/input/control_rig.h"

namespace rl {
namespace {

// Injects finger and mouse events, runs frames one at a time and reads back the list of touches.
// Events gather until frame(), which gives each finger one phase: began, then moved or stationary,
// and at last ended or canceled for a single frame before the touch leaves the list. A delta is
// measured from the position in the previous frame. With emulation on, the mouse's left button
// feeds the same list as one more finger.
class TouchInput : public test::ControlRig {
protected:
    /// The one touch of this frame (fails when there is not exactly one).
    const Touch& only_touch() {
        // The count is checked on every call, so each line that uses this helper also asserts that
        // no second finger is listed.
        EXPECT_EQ(input().touch_count(), 1);
        return input().touch(0);
    }
    // The position goes in first so that the press happens at `at`, not where the pointer was
    // before.
    void press_mouse(Vec2 at) {
        input().inject_mouse_position(at);
        input().inject_key("mouse left", true);
    }
};

TEST_F(TouchInput, FingerGoesThroughItsPhases) {
    input().inject_touch(0, TouchPhase::began, {100, 200});
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
    EXPECT_EQ(only_touch().position, Vec2(100, 200));
    EXPECT_EQ(only_touch().delta, Vec2(0));

    // No event arrives for this frame, yet the finger stays listed because it has not been lifted.
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::stationary);

    // The delta runs from the last frame's (100, 200), not from the position in between: 130 - 100
    // = 30 and 190 - 200 = -10.
    input().inject_touch(0, TouchPhase::moved, {110, 195});
    input().inject_touch(0, TouchPhase::moved, {130, 190});
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::moved);
    EXPECT_EQ(only_touch().position, Vec2(130, 190));
    EXPECT_EQ(only_touch().delta, Vec2(30, -10));  // both moves of the frame together

    input().inject_touch(0, TouchPhase::moved, {130, 190});  // no change: still
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::stationary);
    EXPECT_EQ(only_touch().delta, Vec2(0));

    // A lift can bring a new position, and its last bit of motion, 135 - 130 = 5, is still
    // reported along with the ended phase.
    input().inject_touch(0, TouchPhase::ended, {135, 190});
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::ended);
    EXPECT_EQ(only_touch().delta, Vec2(5, 0));

    frame();
    EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(TouchInput, TapShorterThanAFrameIsSeenBeganThenEnded) {
    // Both events arrive before one frame, but a finger shows one phase a frame, so the lift waits
    // for the next one. Otherwise code that looks for began would miss the tap.
    input().inject_touch(3, TouchPhase::began, {10, 10});
    input().inject_touch(3, TouchPhase::ended, {12, 10});
    frame();
    EXPECT_EQ(only_touch().finger_id, 3);
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::ended);
    EXPECT_EQ(only_touch().position, Vec2(12, 10));
    frame();
    EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(TouchInput, FingersKeepTheirIdsInTheOrderTheyWentDown) {
    // Finger 1 goes down before finger 0, so that the index in the list and the finger id differ
    // and cannot be mixed up unnoticed.
    input().inject_touch(1, TouchPhase::began, {10, 10});
    frame();
    input().inject_touch(0, TouchPhase::began, {50, 60});
    input().inject_touch(1, TouchPhase::moved, {20, 10});
    frame();
    ASSERT_EQ(input().touch_count(), 2);
    EXPECT_EQ(input().touch(0).finger_id, 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::moved);
    EXPECT_EQ(input().touch(1).finger_id, 0);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::began);

    // A canceled touch keeps its place for this frame, so finger 0 is still at index 1. It moves
    // up to index 0 only in the next frame.
    input().inject_touch(1, TouchPhase::canceled, {20, 10});
    frame();
    ASSERT_EQ(input().touch_count(), 2);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::canceled);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::stationary);
    frame();
    ASSERT_EQ(input().touch_count(), 1);
    EXPECT_EQ(input().touch(0).finger_id, 0);
}

TEST_F(TouchInput, EventsOfAFingerThatIsNotDownAreIgnored) {
    // Only a began event may start a touch; a move or a lift for an unknown id must not create
    // one.
    input().inject_touch(4, TouchPhase::moved, {10, 10});
    input().inject_touch(5, TouchPhase::ended, {10, 10});
    frame();
    EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(TouchInput, MouseIsNoFingerUntilEmulationIsOn) {
    press_mouse({40, 30});
    frame();
    EXPECT_EQ(input().touch_count(), 0);
    // The button is let go and a frame run before emulation starts, so the press that follows is a
    // new one.
    input().inject_key("mouse left", false);
    frame();

    input().set_touch_emulation(true);
    press_mouse({40, 30});
    frame();
    EXPECT_EQ(only_touch().finger_id, 0);
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
    EXPECT_EQ(only_touch().position, Vec2(40, 30));

    input().inject_mouse_position({55, 20});
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::moved);
    EXPECT_EQ(only_touch().delta, Vec2(15, -10));

    input().inject_key("mouse left", false);
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::ended);
    frame();
    EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(TouchInput, ShortClickIsAFullTapAndTheMouseTakesAFreeFinger) {
    input().set_touch_emulation(true);
    // A real finger already holds id 0, so the mouse has to take the next free one, 1.
    input().inject_touch(0, TouchPhase::began, {300, 300});
    frame();
    press_mouse({5, 5});
    input().inject_key("mouse left", false);  // down and up before the frame
    frame();
    ASSERT_EQ(input().touch_count(), 2);
    EXPECT_EQ(input().touch(1).finger_id, 1);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::began);
    // The click's lift was held back for a frame as with a real tap, while finger 0 stays down and
    // keeps index 0.
    frame();
    ASSERT_EQ(input().touch_count(), 2);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::ended);
}

TEST_F(TouchInput, AWithheldFrameLetsEverythingGoAndAFingerCountsOnlyOnceDownAgain) {
    // As under a full-screen ad: the frame's fingers are canceled, keys and motion let go.
    input().inject_touch(0, TouchPhase::began, {10, 10});
    frame();
    // This lift would normally be reported a frame later. Withholding the frame has to drop it as
    // well, or an ended phase would turn up afterwards.
    input().inject_touch(1, TouchPhase::began, {50, 50});
    input().inject_touch(1, TouchPhase::ended, {50, 50});  // a tap within the frame
    input().inject_key("w", true);
    input().inject_mouse_delta({5, 0});
    frame();
    // Called after frame(), so it changes what that frame already holds: the touches become
    // canceled and the key reads as up although no release was injected.
    input().withhold_frame();
    ASSERT_EQ(input().touch_count(), 2);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::canceled);
    EXPECT_EQ(input().touch(1).phase, TouchPhase::canceled);
    EXPECT_FALSE(input().key("w"));
    EXPECT_FALSE(input().key_down("w"));
    EXPECT_EQ(input().mouse_delta(), Vec2(0));

    input().inject_touch(0, TouchPhase::moved, {20, 10});
    frame();
    EXPECT_EQ(input().touch_count(), 0) << "the tap's lift and the held finger's moves are not new touches";
    // The finger's own lift is ignored too, since its touch was already canceled. Only the began
    // after it makes a new touch.
    input().inject_touch(0, TouchPhase::ended, {20, 10});
    frame();
    input().inject_touch(0, TouchPhase::began, {30, 10});
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
}

TEST_F(TouchInput, TurningEmulationOffCancelsTheMouseFinger) {
    input().set_touch_emulation(true);
    press_mouse({5, 5});
    frame();
    // The button is still held at this point. The finger is reported canceled, not ended, so that
    // switching the option does not look like a finished tap.
    input().set_touch_emulation(false);
    frame();
    EXPECT_EQ(only_touch().phase, TouchPhase::canceled);
    frame();
    EXPECT_EQ(input().touch_count(), 0);
}

}  // namespace
}  // namespace rl
