// The player's settings reaching the mission through the executable's --automate, as a player's
// mouse and window would: the inverted vertical look, the scope's look factor while zoomed, and
// the pause that a window losing its focus brings, the same as the pause button's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/prefs.h"
#include "tests/app/game_runner.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

using nlohmann::json;

// The object whose LookInput holds the view's yaw and pitch, which the tests read before and after
// a mouse motion.
const std::string kPivot = "FpsPlayer/CameraPivot";

// The line is put together as plain text with no escaping, so the arguments must not contain
// quotes or backslashes.
std::string get(const std::string& path, const std::string& component, const std::string& field) {
    return R"({"cmd": "get", "path": ")" + path + R"(", "component": ")" + component + R"(", "field": ")" + field + R"("})";
}
std::string frames(int n) { return R"({"cmd": "wait", "frames": )" + std::to_string(n) + "}"; }
std::string mouse(int dx, int dy) {
    return R"({"cmd": "mouse", "dx": )" + std::to_string(dx) + R"(, "dy": )" + std::to_string(dy) + "}";
}
std::string press(const std::string& path) { return R"({"cmd": "press", "path": ")" + path + R"("})"; }
/// The main menu's settings panel opened on `tab`, then `lines`: the opening takes the first five
/// lines, so the answer to lines[i] is the answer at i + 5.
std::vector<std::string> on_settings_tab(const std::string& tab, const std::vector<std::string>& lines) {
    // These five take the answers 0 to 4. Adding or removing a line here shifts each index the
    // callers use.
    std::vector<std::string> all = {frames(1), press("Canvas/MainPanel/Buttons/Settings"), frames(1),
                                    press("Canvas/SettingsPanel/Box/Tabs/" + tab), frames(1)};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// Each test has a data folder of its own, and each call of play() or menu_answers() is a separate
// run of the executable on it. Settings stored between two runs therefore reach the later one, and
// what was stored before stays in force until it is overwritten.
class SettingsRun : public ::testing::Test {
protected:
    /// Stores settings before the run, as an earlier session of the player would have.
    void store(const std::function<void(Prefs&)>& write) {
        // The store is closed again when this function returns, before a run opens the same file.
        auto prefs = Prefs::open(temp / "settings.db");
        write(*prefs);
    }

    /// The main menu driven by `lines`; the answers, one a line (a line that is not JSON is a
    /// discarded value). The run itself is kept in `last_run`.
    std::vector<json> menu_answers(const std::vector<std::string>& lines) {
        // Nothing is checked here, unlike in play(), so a caller must compare the number of
        // answers before it indexes them.
        last_run = run_automation(temp.path(), "main_menu", lines);
        return json_lines(last_run.output);
    }

    /// The mission started by its start button, then `lines`; the answers to `lines`, all successful.
    /// The first-run tutorial is done, so the play controls show from the start button on.
    std::vector<json> play(const std::vector<std::string>& lines) {
        store([](Prefs& p) {
            p.set_int("TutFirstLevel", 1);
            p.set_int("TutSecondLevel", 1);
        });
        // Three lines of opening, whose answers are cut off again below, so that the caller's
        // lines[i] is answered at i.
        std::vector<std::string> all = {frames(2), press("Canvas/StartPanel/StartButton"), frames(5)};
        all.insert(all.end(), lines.begin(), lines.end());
        const RunResult result = run_automation(temp.path(), "1", all);
        EXPECT_EQ(result.status, 0) << result.output;
        std::vector<json> answers = json_lines(result.output);
        // The discarded value is tested first, because it is no object and looking up "ok" in it
        // would throw.
        for (const json& answer : answers) EXPECT_TRUE(!answer.is_discarded() && answer["ok"] == true) << answer;
        EXPECT_EQ(answers.size(), all.size()) << result.output;
        // A run that broke off may have given fewer than three answers, and the smaller count
        // keeps the erase within the vector. The result can then be shorter than `lines`, so
        // callers check its size before indexing.
        answers.erase(answers.begin(), answers.begin() + std::min<std::ptrdiff_t>(3, std::ssize(answers)));
        return answers;
    }

    /// How far one mouse motion of (dx, dy) pixels turns the view, in degrees of `field`,
    /// with the look button held and the scope zoomed in `zoom_presses` steps.
    float turn(const std::string& field, int dx, int dy, int zoom_presses = 0) {
        std::vector<std::string> lines;
        for (int i = 0; i < zoom_presses; ++i) lines.push_back(R"({"cmd": "key", "key": "="})");
        // The six lines after the zoom presses end in a reading, the motion and a second reading.
        // The look button goes down a frame before the first reading, so the motion is all that
        // lies between the two.
        lines.insert(lines.end(), {frames(30), R"({"cmd": "key", "key": "mouse right", "hold": true})", frames(1),
                                   get(kPivot, "LookInput", field), mouse(dx, dy), get(kPivot, "LookInput", field)});
        const std::vector<json> answers = play(lines);
        // play() has already recorded the failure. The zero just avoids reading past the end.
        if (answers.size() < lines.size()) return 0.0f;
        // Counted from the end, so the zoom presses do not matter: without any, the readings are
        // the answers 5 and 3, with one they are 6 and 4. The difference removes the angle the
        // view started from.
        return answers[lines.size() - 1]["value"].get<float>() - answers[lines.size() - 3]["value"].get<float>();
    }

    TempFolder temp;
    RunResult last_run;  // the last menu_answers run
};

TEST_F(SettingsRun, InvertedVerticalLookTurnsTheViewTheOtherWayForTheSameMouseMotion) {
    const float normal = turn("pitch", 0, 20);
    // Guards the comparison below: if the view did not turn at all, zero would equal its own
    // negative and the test would prove nothing.
    ASSERT_GT(normal, 0.5f) << "the mouse moved up looks up";
    store([](Prefs& p) { p.set_int("opt_invert_mouse_y", 1); });
    EXPECT_FLOAT_EQ(turn("pitch", 0, 20), -normal);
}

TEST_F(SettingsRun, InvertedVerticalLookLeavesTheHorizontalTurnAlone) {
    const float normal = turn("yaw", 20, 0);
    store([](Prefs& p) { p.set_int("opt_invert_mouse_y", 1); });
    EXPECT_FLOAT_EQ(turn("yaw", 20, 0), normal);
}

TEST_F(SettingsRun, TheScopeFactorOfOneHalfHalvesTheTurnWhileZoomedOnly) {
    // Both turns are measured before the factor is stored, since the setting stays in the folder
    // for the runs that follow.
    const float zoomed = turn("yaw", 20, 0, 1);
    const float unzoomed = turn("yaw", 20, 0);
    // Half of no turn is no turn, so the zoomed view has to move for the comparison to count.
    ASSERT_GT(zoomed, 0.1f);
    store([](Prefs& p) { p.set_float("opt_scope_sensitivity", 0.5f); });
    EXPECT_FLOAT_EQ(turn("yaw", 20, 0, 1), zoomed * 0.5f);
    EXPECT_FLOAT_EQ(turn("yaw", 20, 0), unzoomed) << "the unzoomed view turns as before";
}

TEST_F(SettingsRun, AlwaysOnMouseLookTurnsTheViewWithoutTheLookButton) {
    const auto turn_unheld = [&] {
        // The same two readings around a motion as in turn(), but no button is held. They are the
        // answers 1 and 3.
        const std::vector<json> answers = play({frames(30), get(kPivot, "LookInput", "yaw"), mouse(20, 0), get(kPivot, "LookInput", "yaw")});
        return answers.size() < 4 ? 0.0f : answers[3]["value"].get<float>() - answers[1]["value"].get<float>();
    };
    EXPECT_FLOAT_EQ(turn_unheld(), 0.0f) << "held by default: the pointer stays free";
    store([](Prefs& p) { p.set_int("opt_mouse_look", 1); });
    // Both runs have the option on by now, so this also shows that holding the look button adds
    // nothing to the turn.
    EXPECT_FLOAT_EQ(turn_unheld(), turn("yaw", 20, 0));
}

TEST_F(SettingsRun, AStoredValueOutOfRangeIsClampedToTheNearestEnd) {
    const float zoomed = turn("yaw", 20, 0, 1);
    store([](Prefs& p) { p.set_float("opt_scope_sensitivity", 50.0f); });
    // The earlier turn was made with no factor stored. 50 is cut down to 2, so the view turns
    // twice as far, not fifty times.
    EXPECT_FLOAT_EQ(turn("yaw", 20, 0, 1), zoomed * 2.0f) << "2 is the largest scope factor";
}

TEST_F(SettingsRun, RebindingAKeyOfAnotherControlSwapsThemAndResetBringsBackTheShippedKeys) {
    // Marks the language as chosen, so that the first-run language panel does not stand in the way
    // of the menu.
    store([](Prefs& p) { p.set_int("language_selected", 1); });
    const std::string rows = "Canvas/SettingsPanel/Box/Controls/Bindings/";
    // With the five opening lines, the answers are 9 for the stored bindings, 10 and 11 for the
    // two labels, and 14 and 15 for the bindings and the crouch label after the reset.
    const std::vector<std::string> lines = on_settings_tab(
        "Controls", {press(rows + "jump/Keys"), frames(1), R"({"cmd": "key", "key": "c"})", frames(1),
                     R"({"cmd": "setting", "key": "opt_bindings"})", get(rows + "jump/Keys/Label", "Text", "text"),
                     get(rows + "crouch/Keys/Label", "Text", "text"), press("Canvas/SettingsPanel/Box/Controls/ResetKeys"),
                     frames(1), R"({"cmd": "setting", "key": "opt_bindings"})", get(rows + "crouch/Keys/Label", "Text", "text")});
    const std::vector<json> answers = menu_answers(lines);
    ASSERT_EQ(last_run.status, 0) << last_run.output;
    ASSERT_EQ(answers.size(), lines.size()) << last_run.output;
    // The option is stored as text, so the order of the names and the spacing count too. The
    // keyboard keys change places while each control keeps its pad button: jump takes c and stays
    // on pad a.
    EXPECT_EQ(answers[9]["value"], R"({"crouch":["space","pad b"],"jump":["c","pad a"]})");
    EXPECT_EQ(answers[10]["value"], "C  /  PAD A");
    EXPECT_EQ(answers[11]["value"], "SPACE  /  PAD B") << "swapped, not bound twice";
    // An empty object stands for the shipped keys: after the reset no binding is stored for either
    // control.
    EXPECT_EQ(answers[14]["value"], "{}");
    EXPECT_EQ(answers[15]["value"], "C  /  PAD B");
}

TEST_F(SettingsRun, EscapeCancelsAWaitingRowAndAPadButtonBindsWithoutPressingTheInterface) {
    store([](Prefs& p) { p.set_int("language_selected", 1); });
    const std::string rows = "Canvas/SettingsPanel/Box/Controls/Bindings/";
    // The first press on the row is cancelled with Escape and read at 9 and 10. The second is
    // answered with the pad button and read at 15 to 17. A timeout of 0 asks whether the panel is
    // shown at that moment, without waiting for it.
    const std::vector<std::string> lines = on_settings_tab(
        "Controls", {press(rows + "jump/Keys"), frames(1), R"({"cmd": "key", "key": "escape"})", frames(1),
                     get(rows + "jump/Keys/Label", "Text", "text"),
                     R"({"cmd": "wait_shown", "timeout": 0, "path": "Canvas/SettingsPanel"})", press(rows + "jump/Keys"),
                     frames(1), R"({"cmd": "key", "key": "pad b"})", frames(1), get(rows + "jump/Keys/Label", "Text", "text"),
                     get(rows + "crouch/Keys/Label", "Text", "text"),
                     R"({"cmd": "wait_shown", "timeout": 0, "path": "Canvas/SettingsPanel/Box/Controls"})"});
    const std::vector<json> answers = menu_answers(lines);
    ASSERT_EQ(answers.size(), lines.size()) << last_run.output;
    EXPECT_EQ(answers[9]["value"], "SPACE  /  PAD A") << "cancelled";
    EXPECT_EQ(answers[10]["ok"], true) << "Escape did not also close the panel";
    EXPECT_EQ(answers[15]["value"], "SPACE  /  PAD B") << "B, the interface's back button, is bound";
    // The pad buttons are swapped as the keyboard keys are: crouch had B and receives the A that
    // jump gave up, and both keep their keys.
    EXPECT_EQ(answers[16]["value"], "C  /  PAD A");
    EXPECT_EQ(answers[17]["ok"], true) << "and did not go back";
}

/// A stored option and a field of the mission that shows it.
struct MissionCase {
    const char* name;
    // Writes the options before the run. An empty function leaves the folder as it is, so the case
    // shows the defaults.
    std::function<void(Prefs&)> stored;
    std::string path, component, field;
    // A single value or an array; the test compares the two in different ways.
    json expected;
};

void PrintTo(const MissionCase& c, std::ostream* out) { *out << c.name; }

// SettingsRun already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class MissionOptionRun : public SettingsRun, public ::testing::WithParamInterface<MissionCase> {};

TEST_P(MissionOptionRun, TheMissionTakesTheStoredOption) {
    const MissionCase& c = GetParam();
    store(c.stored);
    const std::vector<json> answers = play({get(c.path, c.component, c.field)});
    ASSERT_EQ(answers.size(), 1u);
    const json& value = answers[0]["value"];
    // A plain number has size 1 and an array its number of elements. This catches a value of
    // another shape and keeps the loop below within bounds.
    ASSERT_EQ(value.size(), c.expected.size()) << value;
    if (c.expected.is_array()) {
        // The mission's values are floats, and 0.18 as a float is not exactly the 0.18 written in
        // the case, hence the tolerance. Single values are compared exactly, where 60 equals 60.0.
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(value[i].get<float>(), c.expected[i].get<float>(), 1e-5f) << value;
    } else {
        EXPECT_EQ(value, c.expected);
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores. ZoomStepsStay stores a wide view of 90 degrees and expects 30, 15 and 7.5, so the
// base view must not scale the zoom steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionOptionRun,
    ::testing::Values(
        MissionCase{"SceneFieldOfViewOnAFirstRun", [](Prefs&) {}, "Player", "ScopeAim", "base_fov", 60},
        MissionCase{"PlayersFieldOfView", [](Prefs& p) { p.set_float("opt_field_of_view", 90.0f); }, "Player", "ScopeAim", "base_fov", 90},
        MissionCase{"PlayersFieldOfViewOnTheCamera", [](Prefs& p) { p.set_float("opt_field_of_view", 90.0f); },
                    "FpsPlayer/CameraPivot/Main Camera", "Camera", "field_of_view", 90},
        MissionCase{"ZoomStepsStay", [](Prefs& p) { p.set_float("opt_field_of_view", 90.0f); }, "Player", "ScopeAim", "zoom_fovs",
                    json::array({30, 15, 7.5})},
        MissionCase{"ReducedShakeQuartersTheBob", [](Prefs& p) { p.set_int("opt_reduced_shake", 1); }, "Player", "ScopeAim",
                    "bob_position", json::array({0.25, 0.25})},
        MissionCase{"StandardKillMark", [](Prefs&) {}, "Canvas/InGamePanel/HitMarks", "HitMarker", "kill_color",
                    json::array({1.0, 0.18, 0.12, 1.0})},
        MissionCase{"ColourBlindSafeKillMark", [](Prefs& p) { p.set_int("opt_marker_colours", 1); }, "Canvas/InGamePanel/HitMarks",
                    "HitMarker", "kill_color", json::array({0.34, 0.71, 0.91, 1.0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsRun, TheInterfaceScaleGrowsAndShrinksTheMenusButtons) {
    // Runs the menu once at the given scale and returns the Play button's width, or 0 when the
    // dump cannot be read. Each call overwrites the scale the one before it stored.
    const auto width_at = [&](int percent) {
        store([&](Prefs& p) {
            p.set_int("language_selected", 1);
            p.set_int("opt_interface_scale", percent);
        });
        const RunResult result =
            run_automation(temp.path(), "main_menu", {frames(2), R"({"cmd": "dump", "under": "Canvas/MainPanel/Buttons/Play"})"});
        // Parsing with exceptions turned off gives a discarded value for a broken line, which the
        // next line turns into a width of 0.
        const json answer = json::parse(last_line(result.output), nullptr, false);
        return answer.is_discarded() || answer["objects"].empty() ? 0.0f : answer["objects"][0]["rect"][2].get<float>();
    };
    const float normal = width_at(100);
    ASSERT_GT(normal, 0.0f);
    // One pixel of tolerance on either side allows for rounding in the layout.
    EXPECT_NEAR(width_at(150), normal * 1.5f, 1.0f);
    EXPECT_NEAR(width_at(80), normal * 0.8f, 1.0f);
    EXPECT_NEAR(width_at(400), normal * 1.5f, 1.0f) << "150% at most";
}

TEST_F(SettingsRun, AChoiceButtonStepsThroughItsChoicesAndStoresEach) {
    store([](Prefs& p) { p.set_int("language_selected", 1); });
    const std::string cap = "Canvas/SettingsPanel/Box/Display/FrameRateCap/Button";
    // After the five opening lines the first label is answer 5, the label and the stored value
    // after one press are 8 and 9, and the stored value after the second press is 12.
    const std::vector<std::string> lines = on_settings_tab(
        "Display", {get(cap + "/Label", "Text", "text"), press(cap), frames(1), get(cap + "/Label", "Text", "text"),
                    R"({"cmd": "setting", "key": "opt_frame_rate_cap"})", press(cap), frames(1),
                    R"({"cmd": "setting", "key": "opt_frame_rate_cap"})"});
    const std::vector<json> answers = menu_answers(lines);
    ASSERT_EQ(answers.size(), lines.size()) << last_run.output;
    EXPECT_EQ(answers[5]["value"], "UNLIMITED") << "a first run has no cap";
    EXPECT_EQ(answers[8]["value"], "30");
    // The label is text but the option is stored as a number, so 30 is compared once as each.
    EXPECT_EQ(answers[9]["value"], 30);
    EXPECT_EQ(answers[12]["value"], 60);
}

struct PauseCase {
    const char* name;
    // One complete automation line, placed in the middle of the script where the pause is to
    // happen.
    std::string command;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PauseRun : public SettingsRun, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseRun, PausesWithThePausePanelAndWithdrawsTheAttackPermission) {
    const std::string weapon_button = R"({"cmd": "dump", "under": "Canvas/WeaponSwitchButton"})";
    // The soldier's permission is read before and after the command, as answers 1 and 4. Answer 7,
    // the wait for the pause panel, is not compared below because play() already requires each
    // answer to be successful.
    const std::vector<json> answers = play({
        frames(30), get("Soldier(Clone)", "AI", "IsAllowToAttack"), GetParam().command, frames(1),
        get("Soldier(Clone)", "AI", "IsAllowToAttack"), get("GameUI", "InGameGUI", "Mode"),
        get("GameUI", "InGameGUI", "Active"), R"({"cmd": "wait_shown", "timeout": 1, "path": "Canvas/PausePanel"})",
        R"({"cmd": "setting", "key": "AutoShoot"})", weapon_button,
    });
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers[1]["value"], true) << "the wave attacks in play";
    EXPECT_EQ(answers[4]["value"], false) << "a paused wave holds its fire";
    EXPECT_EQ(answers[5]["value"], 1) << "paused";
    EXPECT_EQ(answers[6]["value"], false) << "auto-shoot is off while paused";
    // Answer 6 shows the live switch off and this one the stored switch still on, so the pause
    // must change the first without writing the second.
    EXPECT_EQ(answers[8]["value"], 1) << "the pause does not store the auto-shoot switch";
    EXPECT_EQ(answers[9]["objects"][0]["shown"], false) << "the play controls leave with the pause, the weapon button too";
}

// Three ways into the pause, held to the same expectations: a button of the interface, a key and
// an event of the window.
INSTANTIATE_TEST_SUITE_P(Cases, PauseRun,
                         ::testing::Values(PauseCase{"PauseButton", press("Canvas/PauseButton")},
                                           PauseCase{"Escape", R"({"cmd": "key", "key": "escape"})"},
                                           PauseCase{"WindowLosesFocus", R"({"cmd": "focus", "lost": true})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsRun, FocusLostBeforeTheStartButtonLeavesTheStartPanelAlone) {
    // Runs the scene directly, because play() would press the start button first. Mode 0 at the
    // end means that the lost focus did not pause a mission that had not begun.
    const RunResult result =
        run_automation(temp.path(), "1", {frames(2), R"({"cmd": "focus", "lost": true})", get("GameUI", "InGameGUI", "Mode")});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(json::parse(last_line(result.output))["value"], 0) << result.output;
}

}  // namespace
}  // namespace rl::test
