// The executable driven through --automate with a commands file: one JSON answer per line on
// standard output, in order, whatever the game logs on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/prefs.h"
#include "tests/app/game_runner.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

using nlohmann::json;

// Each run is a separate process, so a test and the game share only the files in temp. Tests
// therefore seed settings.db before calling run and read it again once run has returned.
class AutomationRun : public ::testing::Test {
protected:
    /// Runs a scene (the mission fixture by default) on these command lines; the answers, one per line.
    std::vector<json> run(const std::vector<std::string>& lines, const std::string& scene = "tests/fixtures/mission.scene.json") {
        // Status 0 is expected even when commands are refused: a refusal is an answer with "ok"
        // false and does not change how the program exits.
        const RunResult result = run_automation(temp.path(), scene, lines);
        EXPECT_EQ(result.status, 0) << result.output;
        const std::vector<json> answers = json_lines(result.output);
        // json_lines keeps a line it cannot parse as a discarded value, so a stray print on
        // standard output is caught here, with the whole output shown.
        for (const json& answer : answers) EXPECT_FALSE(answer.is_discarded()) << "not a JSON line in " << result.output;
        return answers;
    }

    // run passes this folder as the data folder, which is why the game finds what a test stored in
    // temp / "settings.db".
    TempFolder temp;
};

TEST_F(AutomationRun, AnswersEachCommandInOrderAndGoesOnAfterABadLine) {
    // The handle is a temporary and is gone at the end of this statement, before the game opens
    // the same file.
    Prefs::open(temp / "settings.db")->set_int("total_coins", 250);
    const std::vector<json> answers = run({
        R"({"cmd": "dump", "under": "Canvas"})",
        R"({"cmd": "get", "path": "GameUI", "component": "InGameGUI", "field": "GameStarted"})",
        R"({"cmd": "press", "path": "Canvas/TutorialMian/FirePanel"})",  // hidden
        R"({"cmd": "call", "path": "GameUI", "method": "start_the_game", "id": 7})",
        "this is not a command",
        R"({"cmd": "wait", "frames": 3})",
        R"({"cmd": "wait_shown", "path": "Canvas/TutorialMian", "timeout": 1})",
        R"({"cmd": "get", "path": "GameUI", "component": "InGameGUI", "field": "GameStarted"})",
        R"({"cmd": "get", "path": "GameUI", "component": "InGameGUI", "field": "no_such_field"})",
        R"({"cmd": "setting", "key": "total_coins"})",
        R"({"cmd": "setting", "key": "never_written"})",
        R"({"cmd": "wait_shown", "path": "Canvas/NoSuchPanel", "timeout": 0.1})",
    });
    // Twelve lines give twelve answers, the unreadable one included. The indices below rely on
    // that one-to-one order.
    ASSERT_EQ(answers.size(), 12u);

    const json& dump = answers[0];
    EXPECT_TRUE(dump["ok"]);
    // Loading the scene is an event of its own and comes with the first answer, whatever the first
    // command was.
    EXPECT_EQ(dump["events"], json::parse(R"([{"type": "scene", "name": "mission"}])"));
    std::vector<std::string> paths;
    for (const json& o : dump["objects"]) paths.push_back(o["path"]);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Canvas/FireButton"), paths.end());
    // The object named by "under" comes first in the list. Later tests use this when they read
    // objects[0] as the panel they asked for.
    EXPECT_EQ(dump["objects"][0]["path"], "Canvas");
    EXPECT_TRUE(dump["objects"][0].contains("shown"));

    // Read before start_the_game is called; the same field is read again at answer 7 and must then
    // be true.
    EXPECT_EQ(answers[1]["value"], false);
    EXPECT_FALSE(answers[2]["ok"]);
    EXPECT_NE(answers[2]["error"].get<std::string>().find("hidden"), std::string::npos) << answers[2];
    EXPECT_TRUE(answers[3]["ok"]);
    // The id sent with a command comes back in its answer.
    EXPECT_EQ(answers[3]["id"], 7);
    EXPECT_FALSE(answers[4]["ok"]);
    EXPECT_NE(answers[4]["error"].get<std::string>().find("line 5"), std::string::npos) << answers[4];
    EXPECT_EQ(answers[5]["frames"], 3);
    EXPECT_TRUE(answers[6]["ok"]) << "the first-run tutorial after the start: " << answers[6];
    EXPECT_EQ(answers[7]["value"], true);
    EXPECT_NE(answers[8]["error"].get<std::string>().find("GameStarted"), std::string::npos) << "names the fields there are";
    EXPECT_EQ(answers[9]["value"], 250);
    EXPECT_EQ(answers[9]["kind"], "int");
    // A key that was never written answers null and not 0, so it can be told apart from a stored
    // zero.
    EXPECT_TRUE(answers[10]["value"].is_null());
    EXPECT_FALSE(answers[11]["ok"]) << answers[11];
    EXPECT_EQ(answers[11]["frames"], 6) << "0.1 s at 60 frames a second";
}

TEST_F(AutomationRun, WaitShownAnswersOnlyOnceTheSceneHasRunAFrame) {
    // The first-person view shows as the scene loads; the mission starter hides it before the
    // first frame, behind the start panel.
    const std::vector<json> answers = run({
        R"({"cmd": "wait_shown", "path": "Canvas/StartPanel", "timeout": 1})",
        R"({"cmd": "wait_shown", "path": "Player/FpsPlayer", "timeout": 0})",
    });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0]["ok"]) << answers[0];
    // One frame, not zero: the panel may already be showing after the load, but the answer has to
    // wait until the scene has run.
    EXPECT_EQ(answers[0]["frames"], 1) << answers[0];
    // With a timeout of 0 the second command has no time to wait, so it reports the state the
    // first frame left behind.
    EXPECT_FALSE(answers[1]["ok"]) << "the scene had not started when it answered: " << answers[1];
}

// Holds a control for each outcome of a press: Locked is not interactable, Under lies beneath
// Cover, and HideBanner works and hides Banner.
const std::string kInterface = "tests/fixtures/automation.scene.json";

// Returns a copy of the first object with this path, or a JSON null when there is none. Indexing
// that unnamed null by a key gives another null, so a comparison such as ["shown"] with false
// fails as a plain mismatch and does not throw.
json find_object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"]) {
        if (o["path"] == path) return o;
    }
    return nullptr;
}

TEST_F(AutomationRun, DumpsTheInterfaceAndPressesOnlyWhatAPlayerCouldPress) {
    const std::vector<json> answers = run({
        R"({"cmd": "dump"})",
        R"({"cmd": "press", "path": "Canvas/Locked"})",
        R"({"cmd": "press", "path": "Canvas/Under"})",
        R"({"cmd": "press", "path": "Canvas/HideBanner"})",
        R"({"cmd": "dump", "under": "Canvas/Banner"})",
        R"({"cmd": "press", "path": "Canvas/Banner"})",
    }, kInterface);
    ASSERT_EQ(answers.size(), 6u);

    const json button = find_object(answers[0], "Canvas/HideBanner");
    EXPECT_EQ(button["kind"], "Button");
    EXPECT_EQ(button["interactable"], true);
    // The rectangle is indexed next, and indexing anything but an array would throw. Stopping here
    // prints the button instead.
    ASSERT_TRUE(button["rect"].is_array()) << button;
    EXPECT_LT(button["rect"][0].get<double>(), 640.0) << "left of the centre";
    EXPECT_GT(button["rect"][2].get<double>(), 100.0);
    EXPECT_EQ(find_object(answers[0], "Canvas/Banner")["text"], "Ridgeline '44");
    EXPECT_EQ(find_object(answers[0], "Canvas/Locked")["interactable"], false);
    EXPECT_TRUE(find_object(answers[0], "Camera").is_null()) << "only the interface when there is a canvas";

    // A refused press names its reason: not interactable, covered by another object, whose path is
    // given, or hidden. The banner gets the last one only because the press before it hid the
    // banner.
    EXPECT_NE(answers[1]["error"].get<std::string>().find("not interactable"), std::string::npos) << answers[1];
    EXPECT_NE(answers[2]["error"].get<std::string>().find("covered by Canvas/Cover"), std::string::npos) << answers[2];
    EXPECT_TRUE(answers[3]["ok"]) << answers[3];
    // No wait stands between the press and this dump, so the effect of a press must be visible to
    // the very next command.
    EXPECT_EQ(answers[4]["objects"][0]["shown"], false) << "the button's binding hid the banner";
    EXPECT_NE(answers[5]["error"].get<std::string>().find("hidden"), std::string::npos) << answers[5];
}

TEST_F(AutomationRun, TheMenusStoreSellsAPackAndExitEndsTheRunWithStatusZero) {
    {
        // The block closes this handle before run starts the game on the same file.
        const auto prefs = Prefs::open(temp / "settings.db");
        prefs->set_int("language_selected", 1);
        prefs->set_int("total_coins", 500);
        prefs->set_int("air_strike_count", 2);
    }
    const std::vector<json> answers = run({
        R"({"cmd": "wait", "frames": 2})",
        R"({"cmd": "press", "path": "Canvas/MainPanel/Buttons/Store"})",
        R"({"cmd": "press", "path": "Canvas/StorePanel/Box/Tabs/AirStrike/Button"})",
        R"({"cmd": "press", "path": "Canvas/StorePanel/Box/Tabs/AirStrike/Content/Pack1"})",
        R"({"cmd": "press", "path": "Canvas/StorePanel/Box/Tabs/AirStrike/Content/Pack3"})",
        R"({"cmd": "wait_shown", "path": "Canvas/NotEnoughCoinsPanel", "timeout": 1})",
        R"({"cmd": "press", "path": "Canvas/NotEnoughCoinsPanel/Box/Ok"})",
        R"({"cmd": "press", "path": "Canvas/StorePanel/Box/Back"})",
        R"({"cmd": "press", "path": "Canvas/MainPanel/Exit"})",
        R"({"cmd": "wait", "frames": 5})",
        R"({"cmd": "setting", "key": "total_coins"})",
    }, "main_menu");
    // Exit is the ninth command. The wait after it may still get an answer as the game leaves, so
    // nine or ten answers are right; an eleventh, for the setting, would mean the game kept
    // running.
    ASSERT_GE(answers.size(), 9u);
    // Pressing Pack3 counts as ok although nothing is bought: the button took the press, and the
    // store replied with the panel about missing coins.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_TRUE(answers[i]["ok"]) << answers[i];
    EXPECT_LE(answers.size(), 10u) << "the game went on after exit: " << answers.back();
    const auto prefs = Prefs::open(temp / "settings.db");
    // Pack1 took 400 of the 500 coins and raised the count from 2 to 3. Pack3 could not be paid
    // with the 100 left, so it must change neither number.
    EXPECT_EQ(prefs->get_int("total_coins"), 100);
    EXPECT_EQ(prefs->get_int("air_strike_count"), 3);
}

struct EscapeCase {
    const char* name;
    const char* opener;  ///< the main menu's button that opens the panel
    const char* panel;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MenuEscape : public AutomationRun, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(MenuEscape, LeavesThePanelForTheMainMenuAndTheGameGoesOn) {
    Prefs::open(temp / "settings.db")->set_int("language_selected", 1);
    // The parameter is joined in between raw string pieces without any escaping, so the paths in
    // the cases must not hold quotes or backslashes.
    const std::vector<json> answers = run({
        R"({"cmd": "wait", "frames": 2})",
        std::string(R"({"cmd": "press", "path": ")") + GetParam().opener + R"("})",
        R"({"cmd": "wait", "frames": 2})",
        R"({"cmd": "key", "key": "escape"})",
        R"({"cmd": "wait", "frames": 2})",
        std::string(R"({"cmd": "dump", "under": ")") + GetParam().panel + R"("})",
        R"({"cmd": "wait_shown", "path": "Canvas/MainPanel/Buttons/Play", "timeout": 1})",
    }, "main_menu");
    ASSERT_EQ(answers.size(), 7u) << "the game quit on Escape: " << answers.back();
    // The dump is asked for the panel itself, so its first object is that panel.
    EXPECT_EQ(answers[5]["objects"][0]["shown"], false) << answers[5];
    // A closed panel is not enough: the Play button must show again, which proves that the main
    // menu came back.
    EXPECT_TRUE(answers[6]["ok"]) << answers[6];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEscape,
    ::testing::Values(EscapeCase{"Store", "Canvas/MainPanel/Buttons/Store", "Canvas/StorePanel"},
                      EscapeCase{"LevelSelection", "Canvas/MainPanel/Buttons/Play", "Canvas/LevelSelectionPanel"},
                      EscapeCase{"Languages", "Canvas/MainPanel/Language", "Canvas/LanguagesPanel"},
                      EscapeCase{"Settings", "Canvas/MainPanel/Buttons/Settings", "Canvas/SettingsPanel"},
                      EscapeCase{"Weapons", "Canvas/MainPanel/Buttons/Weapons", "Canvas/WeaponSelectionPanel"}),
    CaseName{});

TEST_F(AutomationRun, EscapeOnTheMainMenuAsksFirstThenClosesThePromptAndQuitsOnTheNextPress) {
    {
        const auto prefs = Prefs::open(temp / "settings.db");
        prefs->set_int("language_selected", 1);
        prefs->set_int("yes_no_rate_us", -1);  // not asked yet, as the start-up scene leaves it
    }
    const std::vector<json> answers = run({
        R"({"cmd": "wait", "frames": 2})",
        R"({"cmd": "key", "key": "escape"})",
        R"({"cmd": "wait_shown", "path": "Canvas/WantToRate/Box/Yes", "timeout": 1})",
        R"({"cmd": "key", "key": "escape"})",
        R"({"cmd": "wait", "frames": 2})",
        R"({"cmd": "dump", "under": "Canvas/WantToRate"})",
        R"({"cmd": "wait_shown", "path": "Canvas/MainPanel/Exit", "timeout": 1})",
        R"({"cmd": "key", "key": "escape"})",
        R"({"cmd": "wait", "frames": 5})",
    }, "main_menu");
    // Seven answers cover everything up to the check that the menu is back. The third Escape is
    // the eighth command and may end the run with or without its own answer, so seven or eight are
    // right, and a ninth would mean the last wait was played out.
    ASSERT_GE(answers.size(), 7u) << "the game quit on the first or second Escape: " << answers.back();
    EXPECT_TRUE(answers[2]["ok"]) << "the exit prompt shows: " << answers[2];
    EXPECT_EQ(answers[5]["objects"][0]["shown"], false) << "Escape closes the prompt: " << answers[5];
    EXPECT_TRUE(answers[6]["ok"]) << answers[6];
    EXPECT_LE(answers.size(), 8u) << "the second exit from the main menu quits: " << answers.back();
    // The game has exited by now, so this reads what it left in the file.
    EXPECT_EQ(Prefs::open(temp / "settings.db")->get_int("yes_no_rate_us"), -1) << "closing the prompt is no answer";
}

// The two calls on GameUI bring up the success panel and the prompt over it without playing the
// mission, so the test depends only on which of the two Escape closes.
TEST_F(AutomationRun, EscapeOnAPromptOverTheSuccessPanelClosesThePromptNotTheMission) {
    const std::vector<json> answers = run({
        R"({"cmd": "wait", "frames": 2})",
        R"({"cmd": "press", "path": "Canvas/StartPanel/StartButton"})",
        R"({"cmd": "call", "path": "GameUI", "method": "game_is_ended", "arg": true})",
        R"({"cmd": "wait_shown", "path": "Canvas/SuccessPanel/Box/Next", "timeout": 2})",
        R"({"cmd": "call", "path": "GameUI", "method": "reward_video_add_coins"})",
        R"({"cmd": "wait_shown", "path": "Canvas/SuccessPanel/DoubledPanel/Box/Ok", "timeout": 1})",
        R"({"cmd": "key", "key": "escape"})",
        R"({"cmd": "wait", "frames": 2})",
        R"({"cmd": "dump", "under": "Canvas/SuccessPanel"})",
    }, "1");
    ASSERT_EQ(answers.size(), 9u);
    for (const json& answer : answers) EXPECT_TRUE(answer["ok"]) << answer;
    // A dump under the success panel also lists the prompt inside it, so one answer shows both
    // states at the same moment.
    EXPECT_EQ(find_object(answers[8], "Canvas/SuccessPanel/DoubledPanel")["shown"], false) << answers[8];
    EXPECT_EQ(find_object(answers[8], "Canvas/SuccessPanel")["shown"], true) << "still on the success panel, not on the way to the next level";
}

struct TapCase {
    const char* name;
    const char* pointer;  ///< extra arguments of the tap
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class AutomationTap : public AutomationRun, public ::testing::WithParamInterface<TapCase> {};

// A tap names no object, unlike a press: the point alone has to find the button. The hidden banner
// in the dump proves that it was the right one.
TEST_P(AutomationTap, ReachesTheButtonUnderIt) {
    // The Finger case builds {"cmd": "tap", "x": 450, "y": 360, "finger": 0}; the empty text of
    // the Mouse case closes the object right after y.
    const std::vector<json> answers = run({
        std::string(R"({"cmd": "tap", "x": 450, "y": 360)") + GetParam().pointer + "}",
        R"({"cmd": "dump", "under": "Canvas/Banner"})",
    }, kInterface);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["frames"], 2) << answers[0];
    EXPECT_EQ(answers[1]["objects"][0]["shown"], false) << answers[1];
}

INSTANTIATE_TEST_SUITE_P(Cases, AutomationTap,
                         ::testing::Values(TapCase{"Mouse", ""}, TapCase{"Finger", R"(, "finger": 0)"}), CaseName{});

}  // namespace
}  // namespace rl::test
