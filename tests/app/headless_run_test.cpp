// The executable run headless from the command line: its exit status and what it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/prefs/prefs.h"
#include "tests/app/game_runner.h"
#include "tests/support/case_name.h"

namespace {

using rl::test::last_line;
using rl::test::quoted;
using rl::test::run_game;
using rl::test::RunResult;

namespace fs = std::filesystem;

/// The number after " name=" on a summary line; -1 when it is missing.
int summary_number(const std::string& summary, const std::string& name) {
    // The space in front keeps a name from matching the end of a longer one: "coins" is not found
    // in " total_coins=5". A value that really is -1 looks the same as a missing one.
    std::smatch match;
    if (!std::regex_search(summary, match, std::regex(" " + name + "=(-?\\d+)"))) return -1;
    return std::stoi(match[1]);
}

// Each test has its own data folder, so settings and progress saved by one run cannot change the
// next.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        std::string pattern = (fs::temp_directory_path() / "rl-app-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself and creates the folder, so
        // pattern must be writable and holds the real path only after the call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        data_ = pattern;
    }
    ~HeadlessRun() override {
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
    // run_game hands its arguments to the shell as they are, so the path has to be quoted already.
    std::string data_dir() const { return quoted(data_.string()); }

    fs::path data_;
};

TEST_F(HeadlessRun, MissionRunEndsWithASummaryLine) {
    const RunResult run =
        run_game("--headless --scene tests/fixtures/mission.scene.json --frames 600 --data-dir " + data_dir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = last_line(run.output);
    // A search from the back that starts at 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(summary.rfind("summary:", 0), 0u) << summary;
    // The spaces on both sides are part of the check: without the last one, frames=6000 would pass
    // too.
    EXPECT_NE(summary.find(" frames=600 "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" waves_spawned=1 "), std::string::npos) << summary;
    // Nobody pressed start: the start panel held game time still and no soldier fired.
    EXPECT_NE(summary.find(" player_hp=100 seconds=0.0"), std::string::npos) << summary;
    EXPECT_TRUE(fs::exists(data_ / "settings.db"));
    EXPECT_TRUE(fs::exists(data_ / "ridgeline.log"));
}

TEST_F(HeadlessRun, BotShootsTheSoldierOnTheRangeAndWins) {
    const RunResult run = run_game("--headless --bot --scene tests/fixtures/shooting_range.scene.json --frames 600 --data-dir " +
                                   data_dir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = last_line(run.output);
    EXPECT_NE(summary.find(" soldiers_alive=0 soldiers_killed=1 outcome=won"), std::string::npos) << summary;
}

TEST_F(HeadlessRun, BotWinsTheFirstLevelAndItsCoinsAndProgressAreKept) {
    const RunResult run = run_game("--headless --scene 1 --level 1 --bot --seconds 600 --data-dir " + data_dir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = last_line(run.output);
    ASSERT_NE(summary.find(" outcome=won"), std::string::npos) << summary;
    EXPECT_NE(summary.find(" panel=success"), std::string::npos) << summary;
    const int kills = summary_number(summary, "soldiers_killed");
    const int head_shots = summary_number(summary, "head_shots");
    const int coins = summary_number(summary, "coins");
    ASSERT_GT(kills, 0) << summary;
    ASSERT_GE(head_shots, 0) << summary;

    // Opened only after the game has exited, so the checks see what was saved and not just what
    // the summary claims.
    const std::unique_ptr<rl::Prefs> prefs = rl::Prefs::open(data_ / "settings.db");
    // The same 20 to 24 coins for each kill, 5 a head shot, and 25 for finishing the newest
    // level (level 1 × 5 + 20), all kept.
    EXPECT_EQ(prefs->get_int("total_coins"), coins);
    // Takes the finishing reward and the head shots away, leaving the coins for kills. With 3
    // kills at 22 coins and 1 head shot, coins is 66 + 5 + 25 = 96, and 96 - 25 - 5 gives 66
    // again: between 60 and 72, and divisible by 3.
    const int per_kills = coins - 25 - 5 * head_shots;
    EXPECT_GE(per_kills, 20 * kills) << summary;
    EXPECT_LE(per_kills, 24 * kills) << summary;
    // The rate is the same for each kill of the run, so a remainder would mean that coins came
    // from somewhere else. The assertion on kills above also keeps this from dividing by zero.
    EXPECT_EQ(per_kills % kills, 0) << summary;
    EXPECT_EQ(prefs->get_int("levels_unlocked"), 2);
    EXPECT_EQ(summary_number(summary, "levels_unlocked"), 2) << summary;
    EXPECT_EQ(prefs->get_int("RunningLevel"), 2);
    EXPECT_TRUE(prefs->has_key("TutFirstLevel"));
    // The bot went on from the success panel by its next button, pressed as a tap would.
    EXPECT_NE(run.output.find("bot: pressing next on the success panel"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("bot: cannot press"), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, FirstMissionWaitsForThePlayerWithAutoShootOn) {
    // Start pressed, then hands off: the training soldier must not walk into the auto-shoot's
    // crosshair and hand the player a win for nothing.
    const fs::path commands = data_ / "commands.jsonl";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the game reads it.
    std::ofstream(commands) << R"({"cmd":"wait","frames":2})" "\n"
                            << R"({"cmd":"press","path":"Canvas/StartPanel/StartButton"})" "\n"
                            << R"({"cmd":"wait","seconds":10})" "\n";
    const RunResult run = run_game("--headless --scene 1 --level 1 --automate " + quoted(commands.string()) +
                                   " --data-dir " + data_dir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = last_line(run.output);
    // The soldier is still alive and the outcome open after ten seconds without input.
    EXPECT_NE(summary.find(" soldiers_alive=1 soldiers_killed=0 outcome=undecided"), std::string::npos) << summary;
    const std::unique_ptr<rl::Prefs> prefs = rl::Prefs::open(data_ / "settings.db");
    // Shows that auto-shoot was on during the run; with it off, a soldier left alive would prove
    // nothing.
    EXPECT_EQ(prefs->get_int("AutoShoot"), 1);
}

struct FailureCase {
    const char* name;
    std::string arguments;
    int status;
    std::string message;  ///< text the output must hold; "<scene>" stands for the broken scene file
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.arguments; }
};

// Takes the data folder from HeadlessRun and adds only the parameter.
class HeadlessRunFailure : public HeadlessRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessRunFailure, ExitsWithItsStatusAndSaysWhy) {
    // Written for each case, though only BrokenScene names it.
    const fs::path scene = data_ / "broken.scene.json";
    std::ofstream(scene) << R"({ "objects": [ { "name": "Crate", "components": [ { "type": "NoSuchComponent" } ] } ] })";
    std::string arguments = GetParam().arguments;
    std::string message = GetParam().message;
    // The folder's name is known only at run time, so the cases hold a marker that is replaced in
    // both texts. Only the first marker in each is replaced, and 7 is its length.
    for (std::string* text : {&arguments, &message}) {
        if (const auto at = text->find("<scene>"); at != std::string::npos) text->replace(at, 7, scene.string());
    }

    const RunResult run = run_game(arguments + " --data-dir " + data_dir());
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    // A run that fails must not print a summary that could be taken for a result.
    EXPECT_EQ(run.output.find("summary:"), std::string::npos) << run.output;
}

// Status 2 means the command line was refused, 1 that the options were fine but the scene could
// not be loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunFailure,
    ::testing::Values(FailureCase{"UnknownOption", "--headless --no-such-option", 2, "--no-such-option"},
                      FailureCase{"LevelOutOfRange", "--headless --level 0", 2, "--level"},
                      FailureCase{"FramesAndSeconds", "--headless --frames 5 --seconds 1", 2, "not both"},
                      FailureCase{"SecondsNotANumber", "--headless --seconds nan", 2, "--seconds"},
                      FailureCase{"BrokenScene", "--headless --frames 5 --scene <scene>", 1, "<scene>"},
                      FailureCase{"MissingScene", "--headless --frames 5 --scene no_such_scene", 1, "no_such_scene"}),
    rl::CaseName{});

}  // namespace
