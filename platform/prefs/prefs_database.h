#pragma once
// The SQLite file behind Prefs. Private to platform/prefs.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rl {

class PrefsDatabase {
public:
    enum class Problem {
        none,
        damaged,      // not a database, fails its check, or not laid out as ours: move it aside
        unavailable,  // cannot be opened or created here (folder, permissions, lock, disk)
        read_only,    // this process may read it but not write it: values read, no database
        busy,         // another connection held it while it was being set up: try again
    };
    struct Opened {
        std::unique_ptr<PrefsDatabase> database;  // null unless problem is none
        std::vector<std::pair<std::string, PrefValue>> values;
        Problem problem = Problem::none;
        std::string reason;
    };

    /// Opens or creates the file (and its folders), checks it and reads every value.
    static Opened open(const std::filesystem::path& file);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Stores one value in its own committed transaction. False on failure (see last_error()).
    bool write(std::string_view key, const PrefValue& value);
    /// Folds the write-ahead log into the file and syncs it. False on failure (see last_error()).
    bool checkpoint();
    const std::string& last_error() const { return last_error_; }

private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    static Opened open_once(const std::filesystem::path& file);
    static Opened open_read_only(const std::filesystem::path& file);
    Problem start(const std::filesystem::path& file, std::vector<std::pair<std::string, PrefValue>>& values,
                  std::string& reason);
    Problem prepare(std::string& reason);
    Problem read_all(const std::filesystem::path& file, std::vector<std::pair<std::string, PrefValue>>& values,
                     std::string& reason);
    void close(bool keep_wal);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string last_error_;
};

}  // namespace rl
