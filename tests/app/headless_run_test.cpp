// The executable run headless from the command line: its exit status and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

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

std::string last_line(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        std::string pattern = (fs::temp_directory_path() / "rl-app-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        data_ = pattern;
    }
    ~HeadlessRun() override {
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }
    std::string data_dir() const { return quoted(data_.string()); }

    fs::path data_;
};

TEST_F(HeadlessRun, MissionRunEndsWithASummaryLine) {
    const RunResult run =
        run_game("--headless --scene tests/fixtures/mission.scene.json --frames 600 --data-dir " + data_dir());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string summary = last_line(run.output);
    EXPECT_EQ(summary.rfind("summary:", 0), 0u) << summary;
    EXPECT_NE(summary.find(" frames=600 "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" waves_spawned=1 "), std::string::npos) << summary;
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

struct FailureCase {
    const char* name;
    std::string arguments;
    int status;
    std::string message;  ///< text the output must hold; "<scene>" stands for the broken scene file
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.arguments; }
};

class HeadlessRunFailure : public HeadlessRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessRunFailure, ExitsWithItsStatusAndSaysWhy) {
    const fs::path scene = data_ / "broken.scene.json";
    std::ofstream(scene) << R"({ "objects": [ { "name": "Crate", "components": [ { "type": "NoSuchComponent" } ] } ] })";
    std::string arguments = GetParam().arguments;
    std::string message = GetParam().message;
    for (std::string* text : {&arguments, &message}) {
        if (const auto at = text->find("<scene>"); at != std::string::npos) text->replace(at, 7, scene.string());
    }

    const RunResult run = run_game(arguments + " --data-dir " + data_dir());
    EXPECT_EQ(run.status, GetParam().status) << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("summary:"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunFailure,
    ::testing::Values(FailureCase{"UnknownOption", "--headless --no-such-option", 2, "--no-such-option"},
                      FailureCase{"LevelOutOfRange", "--headless --level 0", 2, "--level"},
                      FailureCase{"FramesAndSeconds", "--headless --frames 5 --seconds 1", 2, "not both"},
                      FailureCase{"BrokenScene", "--headless --frames 5 --scene <scene>", 1, "<scene>"},
                      FailureCase{"MissingScene", "--headless --frames 5 --scene no_such_scene", 1, "no_such_scene"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
