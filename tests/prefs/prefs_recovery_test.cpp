// Damaged or unusable settings files: moved aside, never lost, and the game goes on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"
#include "tests/support/file_bytes.h"

namespace rl {
namespace {

// Gives the store files it cannot use and checks that they are moved aside with their bytes
// unchanged, or that the store goes on in memory. Each test first makes the bad file, then calls
// Prefs::open() and looks at the folder, the log and the values. garbage() builds its bytes from a
// seed, so the same call gives the same content again for comparing with a moved copy. Single rows
// of the wrong shape are a milder case: the file stays in place and only those rows are skipped.
std::string garbage(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps at 2^32, so the sequence is the same on each run. The top byte
        // is used because the low bits of such a generator repeat after a short period. Seed 1
        // first becomes 1015568748, whose top byte is 60.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

void run_sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves the function with a plain return, so this helper has to return void; the
    // calling test goes on after a failure here.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it must be freed here; sqlite3_free takes null, which is
    // what error holds after a success.
    sqlite3_free(error);
    sqlite3_close(db);
}

/// A real settings file with enough keys to span many pages, whose first table page is then
/// overwritten.
void write_damaged_pages(const std::filesystem::path& file) {
    {
        // The inner scope closes the store before the stream opens the file, so the pages are in
        // prefs.db and not waiting in the write-ahead log.
        const auto prefs = Prefs::open(file);
        for (int i = 0; i < 400; ++i) prefs->set_string("weapon_" + std::to_string(i) + "_damage", std::string(200, 'd'));
    }
    // in together with out opens the existing file as it is; out alone would empty it.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    // The first 4096 bytes stay as they were, so the file keeps its SQLite header and still looks
    // like a database from the start.
    stream.seekp(4096);  // page 2: the prefs table's root
    const std::string scribble(4096, '\xA5');
    stream.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
}

/// The files in the folder moved aside from prefs.db.
std::vector<std::filesystem::path> moved_copies(const std::filesystem::path& folder) {
    // The whole name must match, so a moved -wal or -shm file is not counted as a copy. The
    // optional number at the end allows for copies that carry the same time.
    static const std::regex name(R"(prefs\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    // directory_iterator gives entries in no set order, so they are sorted.
    std::sort(found.begin(), found.end());
    return found;
}

// make is a plain function pointer, so a lambda used here cannot capture anything and has to work
// from file alone.
struct DamageCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

TEST(PrefsRecovery, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"garbage bytes", [](const auto& file) { write_bytes(file, garbage(4096, 44)); }},
        {"another program's database", [](const auto& file) { run_sql(file, "CREATE TABLE scores (name, points)"); }},
        {"prefs table without kind", [](const auto& file) { run_sql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); }},
        {"prefs table without a unique key",
         [](const auto& file) { run_sql(file, "CREATE TABLE prefs (key TEXT, kind INTEGER, value)"); }},
        {"damaged pages", write_damaged_pages},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        const TempFolder folder;
        const std::filesystem::path file = folder / "prefs.db";
        damage.make(file);
        // Read before the open, because afterwards the name belongs to the fresh store.
        const std::string original = read_bytes(file);
        {
            const LogCapture log;
            const auto prefs = Prefs::open(file);
            const std::vector<std::filesystem::path> moved = moved_copies(folder.path());
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(holds_bytes(moved[0], original));
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
            EXPECT_TRUE(log.contains(file.string())) << log.lines()[0].text;
            EXPECT_TRUE(log.contains(moved[0].string())) << log.lines()[0].text;

            EXPECT_TRUE(prefs->is_persistent());
            EXPECT_FALSE(prefs->has_key("weapon_0_damage"));
            prefs->set_int("total_coins", 10);
        }
        // The first store is closed by now. The second open must find a good file: it logs
        // nothing, and the count of moved copies stays at one.
        const LogCapture log;
        EXPECT_EQ(Prefs::open(file)->get_int("total_coins"), 10);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(moved_copies(folder.path()).size(), 1u);
    }
}

TEST(PrefsRecovery, LogFilesMoveAsideWithTheirDatabase) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    // Each file has its own size and seed, so two of them swapped in the move would show.
    write_bytes(file, garbage(8192, 1));
    write_bytes(folder / "prefs.db-wal", garbage(5000, 2));
    write_bytes(folder / "prefs.db-shm", garbage(3000, 3));

    const auto prefs = Prefs::open(file);
    const std::vector<std::filesystem::path> moved = moved_copies(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(holds_bytes(moved[0], garbage(8192, 1)));
    EXPECT_TRUE(holds_bytes(moved[0].string() + "-wal", garbage(5000, 2)));
    EXPECT_TRUE(holds_bytes(moved[0].string() + "-shm", garbage(3000, 3)));
    prefs->set_int("dev_rel", 1);
    EXPECT_EQ(Prefs::open(file)->get_int("dev_rel"), 1);
}

TEST(PrefsRecovery, RepeatedDamageKeepsEveryMovedCopy) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    // Each round overwrites the store left by the round before. The rounds can fall within one
    // second, where the time in the name is equal and only the number keeps the copies apart.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        write_bytes(file, garbage(4096, seed));
        std::filesystem::remove(folder / "prefs.db-wal");
        std::filesystem::remove(folder / "prefs.db-shm");
        EXPECT_TRUE(Prefs::open(file)->is_persistent());
    }
    std::vector<std::string> contents;
    for (const auto& moved : moved_copies(folder.path())) contents.push_back(read_bytes(moved));
    // Both lists are sorted, so it does not matter which copy got which name.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {garbage(4096, 1), garbage(4096, 2), garbage(4096, 3)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST(PrefsRecovery, RowsOfTheWrongShapeAreSkippedNotTheWholeFile) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        const auto prefs = Prefs::open(file);
        prefs->set_int("total_coins", 10);
        prefs->set_int("levels_unlocked", 3);
        prefs->set_int("RunningLevel", 2);
    }
    // Each row keeps its kind but gets a value that does not fit it. 4294967296 is 2^32, which cut
    // to 32 bits would be 0; the fallback of 1 asked for below tells a skipped row from a cut one.
    run_sql(file,
            "UPDATE prefs SET value = 'ten' WHERE key = 'total_coins';"
            "UPDATE prefs SET value = 4294967296 WHERE key = 'RunningLevel'");
    {
        const LogCapture log;
        const auto prefs = Prefs::open(file);
        EXPECT_EQ(prefs->get_int("levels_unlocked"), 3);
        EXPECT_FALSE(prefs->has_key("total_coins"));
        EXPECT_EQ(prefs->get_int("RunningLevel", 1), 1);
        EXPECT_EQ(log.count("\"total_coins\""), 1);
        EXPECT_EQ(log.count("\"RunningLevel\""), 1);
        EXPECT_TRUE(moved_copies(folder.path()).empty());
        // A skipped key must still be writable, and the new value must replace the bad row in the
        // file.
        prefs->set_int("total_coins", 20);
    }
    EXPECT_EQ(Prefs::open(file)->get_int("total_coins"), 20);
}

struct UnusableCase {
    const char* name;
    std::filesystem::path (*make)(const TempFolder& folder);
};

TEST(PrefsRecovery, UnusablePlaceFallsBackToMemoryWithAnError) {
    const UnusableCase cases[] = {
        {"a file where a folder should be",
         [](const TempFolder& folder) {
             // A folder cannot be created below a regular file, so the path returned here can
             // never be made.
             write_bytes(folder / "blocker", "not a folder");
             return folder / "blocker" / "ridgeline" / "prefs.db";
         }},
        {"a folder where the file should be",
         [](const TempFolder& folder) {
             std::filesystem::create_directories(folder / "prefs.db");
             return folder / "prefs.db";
         }},
    };
    for (const UnusableCase& unusable : cases) {
        SCOPED_TRACE(unusable.name);
        const TempFolder folder;
        const std::filesystem::path file = unusable.make(folder);
        const LogCapture log;
        const auto prefs = Prefs::open(file);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::error);
        EXPECT_TRUE(log.contains(file.string())) << log.lines()[0].text;
        EXPECT_FALSE(prefs->is_persistent());
        EXPECT_EQ(prefs->file(), file);
        prefs->set_int("total_coins", 10);
        prefs->set_string("Music", "no");
        EXPECT_EQ(prefs->get_int("total_coins"), 10);
        EXPECT_EQ(prefs->get_string("Music"), "no");
        // Still one line after two writes: the failure is reported at the open and not again for
        // each change.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(moved_copies(folder.path()).empty());
    }
}

}  // namespace
}  // namespace rl
