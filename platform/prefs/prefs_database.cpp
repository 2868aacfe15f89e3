#include "platform/prefs/prefs_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "platform/engine/log.h"

namespace rl {
namespace {

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound
// with; `kind` is the PrefValue index (0 int, 1 float, 2 string).
// IF NOT EXISTS: two copies of the game starting on an empty folder both create it.
constexpr const char* create_sql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* upsert_sql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* select_sql = "SELECT key, kind, value FROM prefs";
constexpr int busy_timeout_ms = 1000;
constexpr int busy_retries = 5;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

using Problem = PrefsDatabase::Problem;

Problem classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Problem::damaged : Problem::unavailable;
}

std::string text_column(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// Runs a statement without parameters, handing each row to `on_row`. SQLITE_DONE on success.
template <typename OnRow>
int for_each_row(sqlite3* db, const char* sql, OnRow&& on_row) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) on_row(raw);
    return step;
}

std::optional<PrefValue> row_value(sqlite3_stmt* row) {
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == 0 && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return PrefValue(std::in_place_index<0>, static_cast<int>(value));
    }
    if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
        return PrefValue(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(row, 2)));
    // SQLite stores a NaN as NULL.
    if (kind == 1 && type == SQLITE_NULL)
        return PrefValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN());
    if (kind == 2 && type == SQLITE_TEXT) return PrefValue(std::in_place_index<2>, text_column(row, 2));
    return std::nullopt;
}

std::uintmax_t size_or_zero(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

/// Why the file must not reach SQLite, or "". SQLite would rebuild a foreign file's -shm and
/// silently delete a -wal whose database is empty, so neither would survive being moved aside.
std::string foreign_file_reason(const std::filesystem::path& file) {
    static constexpr std::string_view magic{"SQLite format 3\0", 16};
    if (size_or_zero(file) == 0) {
        std::filesystem::path wal = file;
        wal += "-wal";
        return size_or_zero(wal) > 0 ? "its write-ahead log is there but the database is empty" : "";
    }
    std::ifstream in(file, std::ios::binary);
    std::string header(magic.size(), '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    return in && header == magic ? "" : "it is not an SQLite database";
}

std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

/// Checks the file's structure; sets `empty` when it holds nothing yet.
Problem check_contents(sqlite3* db, bool& empty, std::string& reason) {
    std::string verdict;
    int rc = for_each_row(db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) { verdict = text_column(row, 0); });
    if (rc != SQLITE_DONE) return reason = sqlite3_errmsg(db), classify(rc);
    if (verdict != "ok") return reason = "integrity check failed: " + verdict, Problem::damaged;

    int objects = 0;
    bool has_table = false;
    rc = for_each_row(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objects;
        has_table = has_table || (text_column(row, 0) == "table" && text_column(row, 1) == "prefs");
    });
    if (rc != SQLITE_DONE) return reason = sqlite3_errmsg(db), classify(rc);
    empty = objects == 0;
    if (empty) return Problem::none;
    if (!has_table) return reason = "it is a database without a prefs table", Problem::damaged;

    std::set<std::string> columns;
    rc = for_each_row(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) { columns.insert(text_column(row, 1)); });
    if (rc != SQLITE_DONE) return reason = sqlite3_errmsg(db), classify(rc);
    for (const char* needed : {"key", "kind", "value"}) {
        if (!columns.contains(needed))
            return reason = std::string("its prefs table has no column \"") + needed + "\"", Problem::damaged;
    }
    return Problem::none;
}

/// WAL so a write is one append. NORMAL syncs only at checkpoints: a commit is atomic and
/// survives the process being killed; a power cut may lose the commits since the last
/// checkpoint, which the game takes at its safe points (scene change, mission end, quit).
/// False when another connection holds the file mid-switch (see PrefsDatabase::open).
bool configure_journal(sqlite3* db, const std::filesystem::path& file) {
    std::string mode;
    const int rc = for_each_row(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = text_column(row, 0); });
    if ((rc & 0xff) == SQLITE_BUSY) return false;
    if (mode != "wal") {
        log::warning("Stored settings file \"" + file.string() + "\" cannot use a write-ahead log (journal mode \"" +
                     mode + "\"); writes still commit at once but are slower.");
    }
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return true;
}

/// "file:" URI of `file` with SQLite's immutable flag, for a file nobody can write.
std::string immutable_uri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += digits[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

/// Reads every value of a file this process may not write. A cleanly closed file has no
/// write-ahead log, and SQLite cannot make one's index in a read-only folder, so the file is
/// then read as immutable (everything is in it).
bool read_read_only(const std::filesystem::path& file, std::vector<std::pair<std::string, PrefValue>>& values,
                    std::string& reason) {
    for (const bool immutable : {false, true}) {
        sqlite3* raw = nullptr;
        const std::string name = immutable ? immutable_uri(file) : file.string();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        const Connection db(raw);
        if (rc != SQLITE_OK) {
            reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            continue;
        }
        bool empty = false;
        if (check_contents(raw, empty, reason) != Problem::none) continue;
        if (empty) return true;
        const int read = for_each_row(raw, select_sql, [&](sqlite3_stmt* row) {
            if (std::optional<PrefValue> value = row_value(row)) values.emplace_back(text_column(row, 0), std::move(*value));
        });
        if (read == SQLITE_DONE) return true;
        reason = sqlite3_errmsg(raw);
        values.clear();
    }
    return false;
}

/// An exclusive flock() on a folder, held for its lifetime; nothing when the folder cannot be
/// opened (the set-up then goes on without taking turns).
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file) {
    // Two copies of the game starting on a new file would both create it and switch it to WAL,
    // and SQLite refuses one of them without waiting. So the copies take turns through the
    // set-up, holding a lock on the folder (not on the file, whose locks are SQLite's); a copy
    // that still finds the file busy opens it afresh.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Opened failed;
        failed.problem = Problem::unavailable;
        failed.reason = "cannot create folder \"" + file.parent_path().string() + "\": " + ec.message();
        return failed;
    }
    const FolderLock turn(file.has_parent_path() ? file.parent_path() : ".");
    Opened opened = open_once(file);
    for (int attempt = 1; attempt < busy_retries && opened.problem == Problem::busy; ++attempt) opened = open_once(file);
    if (opened.problem == Problem::busy) opened.problem = Problem::unavailable;
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::open_once(const std::filesystem::path& file) {
    Opened out;
    const auto fail = [&out](Problem problem, std::string reason) {
        out.problem = problem;
        out.reason = std::move(reason);
        return std::move(out);
    };
    if (const std::string reason = foreign_file_reason(file); !reason.empty()) return fail(Problem::damaged, reason);
    // SQLite needs to make its log and lock files beside the file, so a folder this process
    // cannot write makes the file read-only too.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (access(folder.c_str(), W_OK) != 0) return open_read_only(file);

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(raw));
    if (rc == SQLITE_OK && sqlite3_db_readonly(raw, "main") == 1) {
        database.reset();
        return open_read_only(file);
    }
    if (rc != SQLITE_OK) return fail(Problem::unavailable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busy_timeout_ms);

    std::string reason;
    const Problem problem = database->start(file, out.values, reason);
    if (problem == Problem::none) {
        out.database = std::move(database);
        return out;
    }
    // Leave a damaged file's log as it was, so the copy moved aside is what was found.
    database->close(problem == Problem::damaged);
    out.values.clear();
    return fail(problem, one_line(reason));
}

Problem PrefsDatabase::start(const std::filesystem::path& file, std::vector<std::pair<std::string, PrefValue>>& values,
                             std::string& reason) {
    bool empty = false;
    Problem problem = check_contents(db_, empty, reason);
    if (problem != Problem::none) return problem;
    // A new file gets its table before the switch to WAL: a file that is still empty while a
    // write-ahead log exists would look damaged to a second copy of the game opening it.
    if (empty) {
        const int rc = sqlite3_exec(db_, create_sql, nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_BUSY) return reason = sqlite3_errmsg(db_), Problem::busy;
        if (rc != SQLITE_OK) return reason = sqlite3_errmsg(db_), classify(rc);
    }
    // Everything that can reject the file runs before the journal switch, which writes to it.
    if ((problem = prepare(reason)) != Problem::none) return problem;
    if (!configure_journal(db_, file)) return reason = "another copy of the game holds the file", Problem::busy;
    return read_all(file, values, reason);
}

PrefsDatabase::Opened PrefsDatabase::open_read_only(const std::filesystem::path& file) {
    Opened out;
    out.problem = Problem::read_only;
    out.reason = "it cannot be written here";
    if (!std::filesystem::exists(file)) return out;
    std::string reason;
    if (!read_read_only(file, out.values, reason)) {
        out.values.clear();
        out.reason = "it cannot be written here, and reading it failed too: " + one_line(reason);
    }
    return out;
}

bool PrefsDatabase::checkpoint() {
    // TRUNCATE: everything is folded into the file and synced, and the log shrinks back to
    // nothing, so it cannot grow without bound across a long session.
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) last_error_ = sqlite3_errmsg(db_);
    return rc == SQLITE_OK;
}

PrefsDatabase::~PrefsDatabase() { close(false); }

Problem PrefsDatabase::prepare(std::string& reason) {
    const int rc = sqlite3_prepare_v3(db_, upsert_sql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) return Problem::none;
    reason = sqlite3_errmsg(db_);
    // The SQL is fixed, so a plain error means the table is not laid out as ours (e.g. no key).
    return (rc & 0xff) == SQLITE_ERROR ? Problem::damaged : classify(rc);
}

Problem PrefsDatabase::read_all(const std::filesystem::path& file, std::vector<std::pair<std::string, PrefValue>>& values,
                                std::string& reason) {
    const int rc = for_each_row(db_, select_sql, [&](sqlite3_stmt* row) {
        std::string key = text_column(row, 0);
        if (std::optional<PrefValue> value = row_value(row)) {
            values.emplace_back(std::move(key), std::move(*value));
        } else {
            log::warning("Stored settings file \"" + file.string() + "\": ignoring key \"" + key +
                         "\", whose stored value is not of its kind; it reads as missing until written again.");
        }
    });
    if (rc == SQLITE_DONE) return Problem::none;
    reason = sqlite3_errmsg(db_);
    return classify(rc);
}

bool PrefsDatabase::write(std::string_view key, const PrefValue& value) {
    int moved = 0;
    // SQLite would go on writing into a removed file's inode and lose everything at exit.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        last_error_ = "the file was removed or replaced while the game was running";
        return false;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *number);
    if (const float* number = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, *number);
    if (const std::string* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) last_error_ = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

void PrefsDatabase::close(bool keep_wal) {
    if (!db_) return;
    if (keep_wal) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace rl
