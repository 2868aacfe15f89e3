// Keys, mouse and wheel through a small bindings table into the player's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/kit/desktop_controls.h"
#include "platform/prefs/prefs.h"
#include "tests/input/control_rig.h"

namespace rl {
namespace {

// Drives DesktopControls through injected input: a test writes a bindings file, adds the component
// to the scene, injects keys, mouse or pad values, and compares the ControlFrame that frame()
// returns. Whatever is injected before a frame() call is what that frame sees. Keys stay down
// until they are released or the focus is lost, while mouse deltas and wheel turns count for one
// frame, so the order of injections and frames matters in each test. Preferences that steer the
// controls are written before the component is made.
constexpr const char* kBindings = R"({
  // a comment, as the shipped table has
  "move_forward": ["w"], "move_back": ["s"], "move_left": ["a"], "move_right": ["d"],
  "fire": ["mouse left"], "look": ["mouse right"], "jump": ["space"], "zoom_in": ["="],
  "mouse_look_degrees_per_pixel": 0.5
})";

class DesktopControlsTest : public test::ControlRig {
protected:
    /// The controls object reading `table` (written to the asset folder) as its bindings.
    DesktopControls& controls(const std::string& table = kBindings) {
        // The stream is a temporary, closed at the end of the statement, so the table is complete
        // on disk before the component exists. Opening it also empties an older file, which lets
        // one test write several tables in turn.
        std::ofstream(folder() / "bindings.json") << table;
        // The file name is set only after the component has been added, so the table has to be
        // read later than that. The broken table test relies on the same delay: it writes its file
        // after this step and still finds the error in the next frame's log.
        auto& made = scene().create_object("Controls").add_component<DesktopControls>();
        made.bindings_file = "bindings.json";
        return made;
    }
    // Sends one state for all the names. A key stays as it was last sent, so a test that goes on
    // to other cases has to call this again with false.
    void hold(const std::vector<std::string>& keys, bool held) {
        for (const auto& k : keys) input().inject_key(k, held);
    }
};

// `move` is what both the move axes and the joystick axes must show, with x to the right and y
// forward.
struct MoveCase {
    std::vector<std::string> keys;
    Vec2 move;
};

TEST_F(DesktopControlsTest, KeysDriveTheMoveAxesAndTheJoystickAxes) {
    controls();
    // Opposite keys cancel, as "a" and "d" give -1 + 1 = 0, and a diagonal keeps 1 on both axes
    // instead of being shortened to length one. "x" is bound to nothing and must not move the
    // player.
    const MoveCase cases[] = {
        {{}, {0, 0}},           {{"w"}, {0, 1}},       {{"s"}, {0, -1}},      {{"a"}, {-1, 0}},
        {{"d"}, {1, 0}},        {{"w", "d"}, {1, 1}},  {{"a", "d"}, {0, 0}},  {{"x"}, {0, 0}},
    };
    for (const MoveCase& c : cases) {
        hold(c.keys, true);
        const test::ControlFrame& f = frame();
        // The check for an empty list keeps the first case, which holds no key, from reading
        // keys[0].
        EXPECT_EQ(Vec2(f.move_x, f.move_y), c.move) << c.keys.size() << " keys, first " << (c.keys.empty() ? "" : c.keys[0]);
        EXPECT_EQ(Vec2(f.joystick_x, f.joystick_y), c.move);
        // Without this release "w" would still be down in the "s" case and the two would cancel to
        // 0 instead of giving -1.
        hold(c.keys, false);
    }
    // With every key up again the axes must come back to zero, not stay at the last case's value.
    const test::ControlFrame after = frame();
    EXPECT_EQ(Vec2(after.move_x, after.move_y), Vec2(0));
}

TEST_F(DesktopControlsTest, MouseLooksOnlyWhileTheRightButtonIsHeld) {
    controls();
    // This motion comes without the look button and must be dropped, not saved up: the later frame
    // expects 5 degrees, where both deltas together would give 10.
    input().inject_mouse_delta({10, -4});
    const test::ControlFrame still = frame();
    EXPECT_EQ(Vec2(still.look_x, still.look_y), Vec2(0));

    input().inject_key("mouse right", true);
    input().inject_mouse_delta({10, -4});
    const test::ControlFrame& f = frame();
    // The table turns 0.5 degrees a pixel, so 10 pixels give 5 and -4 pixels give -2, with the
    // sign kept.
    EXPECT_FLOAT_EQ(f.look_x, 5.0f);
    EXPECT_FLOAT_EQ(f.look_y, -2.0f);
    EXPECT_EQ(frame().look_x, 0.0f);  // a delta counts for its own frame only
}

TEST_F(DesktopControlsTest, PressesLastOneFrameAndHoldsLastWhileHeld) {
    controls();
    hold({"space", "mouse left"}, true);
    std::vector<test::ControlFrame> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(frame());
    // The release falls between the third and the fourth frame, so index 3 is the first one that
    // sees the buttons up.
    hold({"space", "mouse left"}, false);
    seen.push_back(frame());

    // Indexed by frame. The pressed flags are true only in the frame where the button went down,
    // while fire_held follows the button through the first three.
    const bool jump[] = {true, false, false, false};
    const bool fire_pressed[] = {true, false, false, false};
    const bool fire_held[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].jump_pressed, jump[i]) << "frame " << i;
        EXPECT_EQ(seen[i].fire_pressed, fire_pressed[i]) << "frame " << i;
        EXPECT_EQ(seen[i].fire_held, fire_held[i]) << "frame " << i;
    }
}

TEST_F(DesktopControlsTest, GamepadSticksWalkAndLookAndItsTriggerFires) {
    // The table binds no stick, so walking and looking from the pad must work without any entry
    // for the axes. The trigger is bound by name like a button.
    controls(R"({ "fire": ["pad righttrigger"], "jump": ["pad a"], "pad_look_degrees_per_second": 120 })");
    input().inject_pad_axis("pad leftx", 0.5f);
    input().inject_pad_axis("pad lefty", -1.0f);
    input().inject_pad_axis("pad righty", 1.0f);
    hold({"pad righttrigger", "pad a"}, true);
    const test::ControlFrame& f = frame();
    EXPECT_EQ(Vec2(f.move_x, f.move_y), Vec2(0.5f, -1.0f));
    EXPECT_NEAR(f.look_y, 2.0f, 1e-4f);  // 120 degrees a second for one 1/60 s frame
    EXPECT_TRUE(f.fire_pressed);
    EXPECT_TRUE(f.jump_pressed);
    // Both axes go back to 0 before the second frame, and the move has to follow them instead of
    // keeping the last push.
    input().inject_pad_axis("pad leftx", 0.0f);
    input().inject_pad_axis("pad lefty", 0.0f);
    const test::ControlFrame centred = frame();
    EXPECT_EQ(Vec2(centred.move_x, centred.move_y), Vec2(0.0f));
}

struct PadOptionCase {
    const char* name;
    int invert_pad;
    float speed, dead_zone;
    float stick;    ///< the right stick pushed up this far
    float look_y;   ///< degrees in one 1/60 s frame at 120 degrees a second
};

TEST_F(DesktopControlsTest, ThePlayersPadOptionsInvertSpeedUpAndIgnoreASmallPush) {
    // At 120 degrees a second a full push turns 120 / 60 = 2 degrees a frame, and the speed option
    // multiplies that. Past the dead zone the push is rescaled, so turning starts from zero at its
    // edge and a full push still reaches the full rate: (1 - 0.2) / 0.8 = 1.
    const PadOptionCase cases[] = {
        {"AsShipped", 0, 1.0f, 0.0f, 1.0f, 2.0f},
        {"Inverted", 1, 1.0f, 0.0f, 1.0f, -2.0f},
        {"TwiceAsFast", 0, 2.0f, 0.0f, 1.0f, 4.0f},
        {"InsideTheDeadZone", 0, 1.0f, 0.2f, 0.15f, 0.0f},
        {"PastTheDeadZoneRescaled", 0, 1.0f, 0.2f, 0.6f, 1.0f},  // (0.6 - 0.2) / 0.8 of full speed
    };
    for (const PadOptionCase& c : cases) {
        // Each case writes all three options, so nothing carries over from the case before it, and
        // does so before its controls are made.
        Prefs& prefs = engine().service<Prefs>();
        prefs.set_int("opt_invert_pad_y", c.invert_pad);
        prefs.set_float("opt_pad_look_speed", c.speed);
        prefs.set_float("opt_pad_dead_zone", c.dead_zone);
        DesktopControls& made = controls(R"({ "pad_look_degrees_per_second": 120 })");
        input().inject_pad_axis("pad righty", c.stick);
        EXPECT_NEAR(frame().look_y, c.look_y, 1e-4f) << c.name;
        input().inject_pad_axis("pad righty", 0.0f);
        // controls() adds another object on each call. Switching the old one off leaves just the
        // next case's controls to act on the stick.
        made.object().set_active(false);
    }
}

TEST_F(DesktopControlsTest, LosingTheWindowsFocusLetsGoOfEveryKeyAndButton) {
    controls();
    hold({"w", "mouse left"}, true);
    EXPECT_EQ(frame().move_y, 1.0f);
    // No release is injected for "w" or the left button, so the lost focus alone has to let go of
    // both.
    input().inject_focus_lost();
    const test::ControlFrame lost = frame();
    EXPECT_TRUE(input().focus_lost());
    EXPECT_EQ(lost.move_y, 0.0f) << "no walking on while the player is in another window";
    EXPECT_FALSE(lost.fire_held);
    // Run only to step past the frame in which the loss is reported.
    frame();
    EXPECT_FALSE(input().focus_lost()) << "for one frame";
}

TEST_F(DesktopControlsTest, WheelDrivesTheScrollAxisForItsFrame) {
    controls();
    input().inject_wheel(1.0f);
    // Two turns before the same frame add up, 1 + 1 = 2, and the next frame starts from zero
    // again.
    input().inject_wheel(1.0f);
    EXPECT_FLOAT_EQ(frame().wheel, 2.0f);
    EXPECT_FLOAT_EQ(frame().wheel, 0.0f);
    input().inject_wheel(-1.0f);
    EXPECT_FLOAT_EQ(frame().wheel, -1.0f);
}

TEST_F(DesktopControlsTest, WhileTheMousePlaysAFingerItsLeftButtonDoesNotFire) {
    controls();
    input().set_touch_emulation(true);
    // The left button is bound to "fire" in this table, but under touch emulation the same press
    // becomes a finger, and it must not count twice.
    input().inject_key("mouse left", true);
    const test::ControlFrame& f = frame();
    EXPECT_FALSE(f.fire_pressed);
    EXPECT_FALSE(f.fire_held);
    EXPECT_EQ(input().touch_count(), 1);
}

TEST_F(DesktopControlsTest, AMousePressOnTheInterfaceNeitherFiresNorLooksUntilReleased) {
    controls();
    interface_panel({0, 0}, {200, 200});
    // The pointer is placed before the buttons go down, because where a press starts decides
    // whether it belongs to the interface or to the game.
    input().inject_mouse_position({100, 100});
    input().inject_key("mouse left", true);
    input().inject_key("mouse right", true);
    input().inject_wheel(1.0f);
    const test::ControlFrame on_panel = frame();
    EXPECT_FALSE(on_panel.fire_pressed);
    EXPECT_FALSE(on_panel.fire_held);
    EXPECT_EQ(on_panel.wheel, 0.0f) << "the wheel over the interface scrolls it, not the zoom";
    input().inject_mouse_position({500, 300});  // dragged off the panel, still held
    // Were the right button counted as the look button here, these 10 pixels would turn the view
    // by 5 degrees. The press began on the panel, so it stays the interface's even with the
    // pointer outside.
    input().inject_mouse_delta({10, 0});
    const test::ControlFrame dragged_off = frame();
    EXPECT_FALSE(dragged_off.fire_held);
    EXPECT_EQ(dragged_off.look_x, 0.0f);

    input().inject_key("mouse left", false);
    // The release gets a frame of its own, which makes the following press a new one that is
    // judged by its own position.
    frame();
    input().inject_key("mouse left", true);  // a new press beside the panel fires
    const test::ControlFrame beside = frame();
    EXPECT_TRUE(beside.fire_pressed);
    EXPECT_TRUE(beside.fire_held);
}

struct MouseLookCase {
    const char* name;
    int option;    ///< stored "opt_mouse_look": 0 hold, 1 captured
    bool playing;  ///< the game's word: in play, no panel over the view
    bool captured;
    float look_x;  ///< degrees from 10 pixels without the look button
};

TEST_F(DesktopControlsTest, ACapturedMouseLooksWithoutTheButtonOnlyWhilePlaying) {
    // Capture needs both the stored option and the game being in play. The captured row turns by
    // 10 * 0.5 = 5 degrees with no button held.
    const MouseLookCase cases[] = {
        {"HoldInPlay", 0, true, false, 0.0f},
        {"CapturedInPlay", 1, true, true, 5.0f},
        {"CapturedBehindAPanel", 1, false, false, 0.0f},
    };
    for (const MouseLookCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine().service<Prefs>().set_int("opt_mouse_look", c.option);
        DesktopControls& made = controls();
        frame();
        made.set_playing(c.playing);
        EXPECT_EQ(input().mouse_captured(), c.captured) << "asked of the window at once";
        input().inject_mouse_delta({10, 0});
        EXPECT_FLOAT_EQ(frame().look_x, c.look_x);
        // Hiding the controls has to give the mouse back within this call, as no frame runs before
        // the check. It also keeps them out of the next case.
        made.object().set_active(false);
        EXPECT_FALSE(input().mouse_captured()) << "a hidden player holds no mouse";
    }
}

TEST_F(DesktopControlsTest, EscapeOrALostFocusFreesACapturedMouseAndAClickInTheViewTakesItBackWithoutFiring) {
    engine().service<Prefs>().set_int("opt_mouse_look", 1);
    DesktopControls& made = controls();
    made.set_playing(true);
    // Both ways of losing the mouse run on the same controls, so the second pass depends on the
    // first one's click having captured the mouse again. The ASSERT at the top ends the test if it
    // did not.
    for (const bool by_focus : {false, true}) {
        SCOPED_TRACE(by_focus ? "focus lost" : "escape");
        ASSERT_TRUE(input().mouse_captured());
        if (by_focus) {
            input().inject_focus_lost();
        } else {
            input().inject_key("escape", true);
        }
        frame();
        EXPECT_FALSE(input().mouse_captured());
        input().inject_key("escape", false);
        // With the mouse still captured this would turn the view by 5 degrees.
        input().inject_mouse_delta({10, 0});
        EXPECT_EQ(frame().look_x, 0.0f) << "a free pointer is the interface's";

        input().inject_key("mouse left", true);
        const test::ControlFrame click = frame();
        EXPECT_TRUE(input().mouse_captured());
        EXPECT_FALSE(click.fire_pressed) << "the click that takes the mouse back does not fire";
        EXPECT_FALSE(click.fire_held);
        // Lets the button up and runs a frame, so the next pass starts with nothing held and its
        // click is a new press.
        input().inject_key("mouse left", false);
        frame();
    }
    made.set_playing(false);
    made.set_playing(true);
    EXPECT_TRUE(input().mouse_captured()) << "back in play, held again";
}

// `says` is a piece of the message that the log has to contain for this table.
struct BrokenCase {
    const char* name;
    const char* table;  // null: no file at all
    const char* says;
};

TEST_F(DesktopControlsTest, BrokenTableLogsAnErrorAndLeavesTheControlsAlone) {
    const BrokenCase cases[] = {
        {"not json", "{ \"move_forward\": [\"w\"", "not valid JSON"},
        {"not an object", "[\"w\"]", "must hold one object"},
        {"missing", nullptr, "cannot be opened"},
        {"number beyond a double", "{ \"move_forward\": [\"w\"],\n \"fire\": 1e400 }", "line 2: the number 1e400 is out of range"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A table left by the case before would otherwise be found by the case that needs the file
        // to be missing.
        std::filesystem::remove(folder() / "bindings.json");
        auto& made = scene().create_object("Controls").add_component<DesktopControls>();
        made.bindings_file = "bindings.json";
        if (c.table) std::ofstream(folder() / "bindings.json") << c.table;
        // A value that neither a held "w" (1) nor resting keys (0) would produce, so it survives
        // only if the controls write nothing to the move axis.
        state->move_y = 0.25f;
        LogCapture log;
        hold({"w", "mouse left"}, true);
        const test::ControlFrame& f = frame();
        EXPECT_TRUE(log.contains("bindings.json")) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.contains(c.says));
        EXPECT_EQ(f.move_y, 0.25f);
        EXPECT_FALSE(f.fire_held);
        hold({"w", "mouse left"}, false);
        // A second frame with the same broken table must not add another log line.
        frame();
        EXPECT_EQ(log.count("bindings.json"), 1) << "reported once";
        engine().destroy(made.object());
        frame();
    }
}

TEST_F(DesktopControlsTest, LookRateOutOfRangeIsNamedAndIgnored) {
    LogCapture log;
    // 1e300 is a valid double but far beyond the largest float, about 3.4e38, so taking it over
    // unchecked could make the look infinite. Only this entry falls back to its default; the look
    // button beside it still works.
    controls(R"({"look": ["mouse right"], "mouse_look_degrees_per_pixel": 1e300})");
    input().inject_key("mouse right", true);
    input().inject_mouse_delta({10, 0});
    const test::ControlFrame& f = frame();
    EXPECT_TRUE(log.contains("bindings.json: 'mouse_look_degrees_per_pixel' must be a number from -100000 to 100000, found 1e+300"));
    EXPECT_TRUE(std::isfinite(f.look_x));
    EXPECT_GT(f.look_x, 0.0f) << "the default rate still turns";
}

}  // namespace
}  // namespace rl
