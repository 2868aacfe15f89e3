/*
 * Runs the game's executable through the shell and hands its exit status and output back to the
 * tests. run_automation writes its commands to a file and then goes through run_game, with quoted
 * keeping paths whole on the command line. json_lines and last_line take the collected output
 * apart.
 */
#include "tests/app/game_runner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rl::test {

std::string quoted(const std::string& text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote ends the string, adds an escaped one
    // and opens it again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

RunResult run_game(const std::string& arguments, bool with_stderr) {
    const std::string command = "cd " + quoted(RIDGELINE_SOURCE_ROOT) + " && " +
                                quoted(RIDGELINE_BINARY_DIR "/app/ridgeline") + " " + arguments +
                                (with_stderr ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    RunResult result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result.output += buffer.data();
    const int wait_status = pclose(pipe);
    // A run ended by a signal has no exit status and keeps the -1.
    if (wait_status != -1 && WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    return result;
}

RunResult run_automation(const std::filesystem::path& data_dir, const std::string& scene,
                         const std::vector<std::string>& lines) {
    const std::filesystem::path file = data_dir / "commands.jsonl";
    std::ofstream commands(file);
    for (const std::string& line : lines) commands << line << '\n';
    // Flushes the lines to the file before the game reads it.
    commands.close();
    return run_game("--headless --scene " + scene + " --data-dir " + quoted(data_dir.string()) + " --automate " +
                        quoted(file.string()),
                    false);
}

std::vector<nlohmann::json> json_lines(const std::string& output) {
    std::vector<nlohmann::json> parsed;
    std::istringstream in(output);
    // The last argument turns exceptions off.
    for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line, nullptr, false));
    return parsed;
}

std::string last_line(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

}  // namespace rl::test
