/*
 * Runs a function in a forked process and brings the text it returns back through a pipe. When
 * `go` is a descriptor, the child first waits for one byte on it, so a test can choose when the
 * work starts.
 */
#include "tests/prefs/child_process.h"

namespace rl::test {

Child::Child(std::function<std::string()> body, int go) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(pipe_ends[0]);
        char byte = 0;
        if (go >= 0 && read(go, &byte, 1) != 1) _exit(3);
        const std::string problems = body();
        if (!problems.empty() && write(pipe_ends[1], problems.data(), problems.size()) < 0) _exit(4);
        // _exit skips the exit handlers and static destructors that the child copied from the test
        // program.
        _exit(0);
    }
    // While the parent held this end open, read in finish() would never see the end of the report.
    close(pipe_ends[1]);
    report_ = pipe_ends[0];
}

ChildReport Child::finish() {
    ChildReport report;
    if (pid_ < 0) {
        report.problems = "the child could not be started";
        return report;
    }
    char buffer[512];
    // Drained before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(report_, buffer, sizeof buffer)) > 0;) report.problems.append(buffer, static_cast<std::size_t>(n));
    close(report_);
    waitpid(pid_, &report.status, 0);
    if (!WIFEXITED(report.status)) report.problems += " (the child did not exit normally)";
    return report;
}

}  // namespace rl::test
