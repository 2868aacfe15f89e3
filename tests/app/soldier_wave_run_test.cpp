// Level 2's wave of ten soldiers on the wave fixture, run headless by the executable: with the bot
// the soldiers notice the player after the start button, close in and fire; without anyone
// pressing start they never fire.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <stdexcept>
#include <string>

#include "tests/app/game_runner.h"
#include "tests/support/temp_folder.h"

namespace {

using rl::test::last_line;
using rl::test::quoted;
using rl::test::run_game;
using rl::test::RunResult;

/// The number after " name=" on the summary line; -1 when the line or the field is missing.
int summary_field(const std::string& output, const std::string& name) {
    const auto line = output.rfind("summary:");
    if (line == std::string::npos) return -1;
    std::smatch match;
    const std::string summary = output.substr(line, output.find('\n', line) - line);
    if (!std::regex_search(summary, match, std::regex(" " + name + "=(\\d+)"))) return -1;
    return std::stoi(match[1]);
}

class SoldierWaveRun : public ::testing::Test {
protected:
    RunResult run(const std::string& options) const {
        return run_game("--headless --scene tests/fixtures/soldier/wave_mission.scene.json --level 2 " + options +
                        " --data-dir " + quoted(data_.path().string()));
    }

    rl::TempFolder data_;
};

TEST_F(SoldierWaveRun, BotStartsTheMissionAndTheWaveFiresAtThePlayer) {
    const RunResult result = run("--frames 600 --bot");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(summary_field(result.output, "waves_spawned"), 1) << result.output;
    EXPECT_GT(summary_field(result.output, "shots_at_player"), 0) << result.output;
    EXPECT_GT(summary_field(result.output, "hits_taken"), 0) << result.output;
}

TEST_F(SoldierWaveRun, WithoutTheStartButtonTheWaveNeverFires) {
    // A first bot run of one frame marks the first-run tutorial done, so that this data folder
    // plays level 2's wave rather than the tutorial soldier; its start button comes later.
    ASSERT_EQ(run("--frames 1 --bot").status, 0);

    const RunResult result = run("--frames 600");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(summary_field(result.output, "soldiers_alive"), 10) << result.output;
    EXPECT_EQ(summary_field(result.output, "shots_at_player"), 0) << result.output;
}

}  // namespace
