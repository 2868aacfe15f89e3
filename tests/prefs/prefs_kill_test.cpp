// The game killed at random moments while it writes its settings: every write it had been told
// was done is in the file, and the file is intact. The writer is a separate program, so the
// kill lands in the middle of whatever it is doing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

constexpr int kRuns = 50;
constexpr int kWritesAsked = 100000;  // more than any run lives to make

/// Starts the writer on `file` and kills it after `acks` acknowledged writes; returns the last
/// write acknowledged before it died (acknowledgements already on their way count too).
int kill_writer_after(const std::filesystem::path& file, int acks) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(RIDGELINE_PREFS_WRITER, RIDGELINE_PREFS_WRITER, file.c_str(), std::to_string(kWritesAsked).c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    int last = 0;
    std::string pending;
    char buffer[256];
    bool killed = false;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            last = std::stoi(pending.substr(0, end));
            if (!killed && last >= acks) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

TEST(PrefsKilled, EveryAcknowledgedWriteIsInAnIntactFile) {
    std::mt19937 random(44);
    std::uniform_int_distribution<int> acks(1, 120);
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const TempFolder folder;
        const std::filesystem::path file = folder / "prefs.db";
        const int last = kill_writer_after(file, acks(random));
        ASSERT_GT(last, 0) << "the writer did not run, or was not killed";

        const LogCapture log;  // a damaged file would be moved aside with a warning
        const auto prefs = Prefs::open(file);
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0].text;
        ASSERT_TRUE(prefs->is_persistent());
        EXPECT_GE(prefs->get_int("last"), last);
        int missing = 0;
        for (int n = 1; n <= last; ++n) missing += prefs->get_int("ack_" + std::to_string(n)) == n ? 0 : 1;
        EXPECT_EQ(missing, 0) << "of " << last << " acknowledged writes";
    }
}

}  // namespace
}  // namespace rl
