#pragma once
// Runs a piece of a test in a child process (another copy of the game, an unprivileged user,
// a process with a small file size limit) and brings back what it found.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace rl::test {

struct ChildReport {
    int status = 0;        ///< as waitpid gives it
    std::string problems;  ///< what the child wrote to its report pipe; empty when all was well
    bool clean() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0 && problems.empty(); }
};

/// Starts `body` in a child that first waits for `go` (a byte on that pipe, when given); the
/// child ends with the text `body` returns written back. finish() collects the report.
class Child {
public:
    explicit Child(std::function<std::string()> body, int go = -1);
    ChildReport finish();

private:
    pid_t pid_ = -1;
    int report_ = -1;
};

}  // namespace rl::test
