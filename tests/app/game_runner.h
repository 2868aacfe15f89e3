#pragma once
// Runs the built executable from the source root, as a player would from the command line.
#include <string>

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
/// The last non-empty line of `text`.
std::string last_line(const std::string& text);

}  // namespace rl::test
