#pragma once
// Runs the built executable from the source root, as a player would from the command line.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rl::test {

struct RunResult {
    int status = -1;     ///< exit status, or -1 when the program did not exit normally
    std::string output;  ///< standard output and standard error together
};

/// `text` in single quotes for the shell.
std::string quoted(const std::string& text);
/// Runs the game with these arguments (already quoted where needed); `output` holds standard
/// error too unless `with_stderr` is false (then the log is dropped).
RunResult run_game(const std::string& arguments, bool with_stderr = true);
/// Runs `scene` headless with its data in `data_dir` on these --automate command lines (written
/// to a file there); `output` holds standard output only: the answers, one a line.
RunResult run_automation(const std::filesystem::path& data_dir, const std::string& scene,
                         const std::vector<std::string>& lines);
/// Each line of `output` as JSON; a line that is not JSON gives a discarded value.
std::vector<nlohmann::json> json_lines(const std::string& output);
/// The last non-empty line of `text`.
std::string last_line(const std::string& text);

}  // namespace rl::test
