// Level 2's wave of ten soldiers on the wave fixture, run headless by the executable: with the bot
// the soldiers notice the player after the start button, close in and fire; without anyone
// pressing start they never fire.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <stdexcept>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

struct RunResult {
    int status = -1;     ///< exit status, or -1 when the program did not exit normally
    std::string output;  ///< standard output and standard error together
};

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// Runs the game from the source root with these arguments.
RunResult run_game(const std::string& arguments) {
    const std::string command = "cd " + quoted(RIDGELINE_SOURCE_ROOT) + " && " + quoted(RIDGELINE_BINARY_DIR "/app/ridgeline") +
                                " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    RunResult result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result.output += buffer.data();
    const int wait_status = pclose(pipe);
    if (wait_status != -1 && WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    return result;
}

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
