// The data folder at its worst: read-only, raced for by two copies of the game, full. Each runs
// in child processes, because each is a matter of processes (an unprivileged user, two copies,
// a file size limit standing for a full disk).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"
#include "tests/prefs/child_process.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using test::Child;

// Puts the settings store in places that work against it and checks what it keeps, what it logs
// and what is left on disk. The parent prepares a temporary folder, a Child opens the store there,
// and the text its lambda returns comes back as the report's problems, so an empty string means
// success. User ids, size limits and signal settings changed in a child end with it, and the
// parent can then look at the same files under normal conditions. A missing write-ahead log counts
// as size 0, the same as an empty one.
std::uintmax_t size_of(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// SQLite appends to the whole file name, so prefs.db gives prefs.db-wal; replacing the extension
// would miss the log.
fs::path wal_of(const fs::path& file) { return fs::path(file.string() + "-wal"); }

/// Root may write anything, so the child gives up root for the "nobody" user first; an
/// ordinary user is held back by the permissions alone.
std::string drop_root() {
    if (geteuid() != 0) return "";
    // The group goes first, because after setuid has given up root the process may no longer
    // change its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) return "cannot give up root for the test";
    return "";
}

/// Makes the folder and everything in it read-only, as on a read-only mount.
void make_read_only(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) chmod(entry.path().c_str(), 0444);
    // 0555 still lets files in the folder be opened, but an ordinary user can create none, so
    // SQLite cannot add a new -wal or -shm file beside the database.
    chmod(folder.c_str(), 0555);
}

struct ReadOnlyCase {
    const char* name;
    bool left_with_log;  // the last run was killed, its write-ahead log not folded in
};

class PrefsReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    // A destructor's body runs before the members are destroyed, so the folder is writable again
    // when TempFolder's own destructor runs. An ordinary user cannot delete entries from a 0555
    // folder.
    ~PrefsReadOnlyFolder() override { chmod(folder.path().c_str(), 0755); }
    TempFolder folder;
};

TEST_P(PrefsReadOnlyFolder, ReadsTheSettingsAndKeepsChangesInMemoryWithOneWarning) {
    const fs::path file = folder / "prefs.db";
    const bool left_with_log = GetParam().left_with_log;
    ASSERT_TRUE(Child([&]() -> std::string {
                    const auto prefs = Prefs::open(file);
                    prefs->set_int("levels_unlocked", 7);
                    prefs->set_string("Music", "yes");
                    // _exit skips the destructor of prefs and leaves the log behind as a killed
                    // run would. No text is sent and the status is 0, so the report is still
                    // clean.
                    if (left_with_log) _exit(0);
                    return "";
                }).finish().clean());
    // Makes sure the setup gave the state the case asks for; otherwise both cases could test the
    // same thing.
    ASSERT_EQ(size_of(wal_of(file)) > 0, left_with_log);
    make_read_only(folder.path());
    const std::string before = read_bytes(file);

    const auto report = Child([&]() -> std::string {
                            // Giving up root cannot be undone, so it happens in the child; the
                            // parent must still be able to restore the folder's permissions.
                            if (std::string problem = drop_root(); !problem.empty()) return problem;
                            const LogCapture log;
                            const auto prefs = Prefs::open(file);
                            std::string problems;
                            if (prefs->get_int("levels_unlocked") != 7 || prefs->get_string("Music") != "yes")
                                problems += "the stored settings were not read; ";
                            prefs->set_int("levels_unlocked", 8);
                            prefs->set_int("total_coins", 30);
                            if (prefs->get_int("levels_unlocked") != 8) problems += "a change did not hold; ";
                            if (log.lines().size() != 1) problems += std::to_string(log.lines().size()) + " log lines; ";
                            for (const auto& line : log.lines()) {
                                if (line.level != LogLevel::warning) problems += "not a warning: ";
                                if (line.text.find(file.string()) == std::string::npos) problems += "no file named: ";
                                // glibc words errno 0 as "Success", so this text would mean the
                                // message was built from an errno that held no error.
                                if (line.text.find("(Success)") != std::string::npos) problems += "says Success: ";
                                problems += line.text;
                            }
                            // The loop adds the text of every log line, so problems is not empty
                            // even in a good run. With one proper warning it equals exactly that
                            // line and counts as success; a line of another level gives "not a
                            // warning: " and the text, which differs and is sent back whole.
                            return log.lines().size() == 1 && problems == log.lines()[0].text ? "" : problems;
                        }).finish();
    EXPECT_TRUE(report.clean()) << report.problems;
    EXPECT_TRUE(holds_bytes(file, before));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsReadOnlyFolder,
                         ::testing::Values(ReadOnlyCase{"ClosedCleanly", false}, ReadOnlyCase{"LeftWithItsLog", true}),
                         CaseName{});

TEST(PrefsFreshFolder, TwoCopiesStartingTogetherBothKeepTheFile) {
    // A race shows only at some timings, so it is run 20 times, each in a new folder. The data
    // folder does not exist yet, so the copies also compete to create it.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const TempFolder folder;
        const fs::path file = folder / "data" / "prefs.db";
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<Child> copies;
        for (const char* key : {"first_copy", "second_copy"}) {
            copies.emplace_back(
                [&file, key]() -> std::string {
                    const LogCapture log;
                    const auto prefs = Prefs::open(file);
                    prefs->set_int(key, 1);
                    if (!prefs->is_persistent() || !log.lines().empty())
                        return std::string(key) + ": " + (log.lines().empty() ? "in memory" : log.lines()[0].text);
                    return "";
                },
                go[0]);
        }
        // Both children wait on the same pipe, and each needs a byte of its own; writing the two
        // bytes in one call releases them almost together.
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        close(go[0]);
        close(go[1]);
        for (Child& copy : copies) {
            const auto report = copy.finish();
            EXPECT_TRUE(report.clean()) << report.problems << " status " << report.status;
        }
        const auto reopened = Prefs::open(file);
        EXPECT_EQ(reopened->get_int("first_copy"), 1);
        EXPECT_EQ(reopened->get_int("second_copy"), 1);
    }
}

// A file size limit makes the disk "full" for the child alone; raising it is space returning.
TEST(PrefsFullDisk, IsReportedOnceAndWhatWasKeptIsWrittenWhenSpaceReturns) {
    const TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const std::string big(1 << 20, 'x');
    const auto report = Child([&]() -> std::string {
                            signal(SIGXFSZ, SIG_IGN);
                            rlimit limit{};
                            getrlimit(RLIMIT_FSIZE, &limit);
                            const rlim_t roomy = limit.rlim_cur;
                            const auto prefs = Prefs::open(file);
                            prefs->set_int("total_coins", 10);
                            const LogCapture log;
                            // Only the soft limit is lowered. A process may raise that again up to
                            // the hard limit, while an ordinary user cannot raise a lowered hard
                            // limit.
                            limit.rlim_cur = 256 * 1024;
                            setrlimit(RLIMIT_FSIZE, &limit);
                            prefs->set_string("big", big);
                            prefs->set_int("total_coins", 20);
                            prefs->set_string("bigger", big + big);
                            if (log.lines().size() != 1 || log.lines()[0].level != LogLevel::error)
                                return "the full disk was not reported once as an error";
                            limit.rlim_cur = roomy;
                            setrlimit(RLIMIT_FSIZE, &limit);
                            // This small write comes after the limit is lifted and gives the store
                            // its occasion to write what it had kept; the log must then grow from
                            // one line to two.
                            prefs->set_int("levels_unlocked", 3);
                            if (log.lines().size() != 2 || !log.contains("written to"))
                                return "no word that the settings are written again";
                            if (!prefs->checkpoint()) return "the checkpoint failed";
                            // An empty log after the checkpoint means the kept values have reached
                            // prefs.db itself.
                            if (size_of(wal_of(file)) != 0) return "the write-ahead log was not folded in";
                            return "";
                        }).finish();
    ASSERT_TRUE(report.clean()) << report.problems;

    const LogCapture log;
    const auto reopened = Prefs::open(file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened->get_string("big"), big);
    EXPECT_EQ(reopened->get_string("bigger").size(), 2 * big.size());
    EXPECT_EQ(reopened->get_int("total_coins"), 20);
    EXPECT_EQ(reopened->get_int("levels_unlocked"), 3);
}

}  // namespace
}  // namespace rl
