// Writes that must outlive the process, and writes that fail without stopping the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"
#include "tests/support/file_bytes.h"

namespace rl {
namespace {

/// Runs `body` in a child process (which must end itself) and returns its wait status.
int run_in_child(const std::function<void()>& body) {
    // The child works on a copy of the parent's memory, so nothing body changes in its captured
    // variables comes back; only files and the wait status do.
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(100);  // body was supposed to end the process
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

struct Ending {
    const char* name;
    void (*end)();
    bool killed;
};

// Both endings skip destructors, so the store is never closed, and the reopened file can hold only
// what the set calls had already handed over.
TEST(PrefsDurability, WritesSurviveAProcessThatDiesWithoutClosing) {
    const Ending endings[] = {
        {"exit without closing", [] { _exit(0); }, false},
        {"killed", [] { raise(SIGKILL); }, true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const TempFolder folder;
        const std::filesystem::path file = folder / "prefs.db";
        const int status = run_in_child([&] {
            const auto prefs = Prefs::open(file);
            prefs->set_int("levels_unlocked", 4);
            prefs->set_float("PlayerArmour", 110.0f);
            prefs->set_string("Music", "yes");
            // A second write to the same key: the file must give 5 and not 4, so the order of
            // writes has to survive as well.
            prefs->set_int("levels_unlocked", 5);
            ending.end();
        });
        if (ending.killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        const LogCapture log;
        const auto reopened = Prefs::open(file);
        EXPECT_EQ(reopened->get_int("levels_unlocked"), 5);
        EXPECT_EQ(reopened->get_float("PlayerArmour"), 110.0f);
        EXPECT_EQ(reopened->get_string("Music"), "yes");
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PrefsDurability, RemovedFileIsReportedOnceAndValuesStillHold) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    const auto prefs = Prefs::open(file);
    prefs->set_int("total_coins", 10);
    // The store still has the file open, and on POSIX removing it takes away only the name.
    std::filesystem::remove(file);

    const LogCapture log;
    prefs->set_int("total_coins", 110);
    prefs->set_string("Sound", "yes");
    prefs->set_float("sound_value", 0.0f);
    // Three writes follow the removal, but the trouble may be logged only once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_EQ(prefs->get_int("total_coins"), 110);
    EXPECT_EQ(prefs->get_string("Sound"), "yes");
    EXPECT_TRUE(prefs->has_key("sound_value"));
}

// A file size limit makes the disk "full" for this process only.
TEST(PrefsDurability, FullDiskIsReportedOnceAndEarlierValuesStayIntact) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    const std::string big(1 << 20, 'x');
    const int status = run_in_child([&] {
        // SIGXFSZ would by default end a process that writes past its limit. Ignored, it lets the
        // write fail with an error the store can report.
        signal(SIGXFSZ, SIG_IGN);
        const auto prefs = Prefs::open(file);
        prefs->set_int("total_coins", 10);
        // 256 KiB is a quarter of the 1 MiB string, so neither big text fits. The limit comes
        // after the first write, so total_coins is already stored as 10.
        const rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const LogCapture log;
        prefs->set_string("big", big);
        prefs->set_string("bigger", big + big);
        prefs->set_int("total_coins", 20);
        // The parent sees only the wait status, so each failed check ends the child with its own
        // exit code.
        if (log.lines().size() != 1 || log.lines()[0].level != LogLevel::error) _exit(2);
        if (!log.contains(file.string())) _exit(3);
        if (prefs->get_string("big") != big || prefs->get_int("total_coins") != 20) _exit(4);
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const LogCapture log;
    const auto reopened = Prefs::open(file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(reopened->has_key("big"));
    // The later write of 20 may or may not have reached the file, so both 10 and 20 pass; a lost
    // key would read as 0 and fail.
    EXPECT_GE(reopened->get_int("total_coins"), 10);
}

}  // namespace
}  // namespace rl
