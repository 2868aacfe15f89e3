#pragma once
// Stored settings: the game's persistent map from a string key to an int, a float or a string.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/pref_value.h"

namespace rl {

class PrefsDatabase;

/// A persistent key -> int / float / string map, read through an in-memory cache and written
/// through to SQLite at once (each write is its own committed transaction, so a crash of the
/// process loses nothing already written; checkpoint() makes it safe from a power cut too).
/// Main thread only. Never throws on bad files or failed writes: it logs and keeps going from
/// memory, and writes what it kept once the file takes writes again.
class Prefs {
public:
    /// Opens or creates the settings file, creating its folders. A file this process may only
    /// read (a read-only data folder) is read, with one warning, and changes stay in memory. A
    /// file that is not a usable settings database is renamed to "<name>.corrupt-<UTC time>"
    /// (with its -wal/-shm files), a warning names both paths, and a fresh one is started. If no
    /// file can be made at all, an error is logged and the returned store lives in memory only.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& file);
    /// A store that lives in memory only (tests, throwaway headless runs).
    static std::unique_ptr<Prefs> open_in_memory();

    /// The store the engine hands out when none was installed: in memory only.
    static std::unique_ptr<Prefs> make_fallback() { return open_in_memory(); }

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The stored value, or the fallback when the key is missing or holds another kind.
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    /// True when the key holds a value of any kind.
    bool has_key(std::string_view key) const;
    /// The value of any kind, or nothing when the key is missing (for tools that list settings).
    std::optional<PrefValue> value(std::string_view key) const;

    /// Stores the value, replacing whatever the key held (of any kind). A failed write to disk
    /// (a full disk, a removed file) is logged once; the value still holds, and it is written
    /// with the next write that succeeds.
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    /// Folds the write-ahead log into the file and syncs it to the disk; the game calls it at its
    /// safe points (scene change, mission end, quit). False when nothing could be made safe.
    bool checkpoint();

    /// Counts the writes, so that readers of a few keys can tell when to read them again.
    std::uint64_t revision() const { return revision_; }
    /// False when the values live in memory only.
    bool is_persistent() const { return database_ != nullptr; }
    /// The file asked for at open(), even when it could not be used; empty for open_in_memory().
    const std::filesystem::path& file() const { return file_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept;
    };
    struct Entry {
        PrefValue value;
        bool saved = false;  // on disk as it is here
    };

    Prefs(std::filesystem::path file, std::unique_ptr<PrefsDatabase> database);
    template <typename T>
    const T* find(std::string_view key) const;
    void store(std::string_view key, PrefValue value);
    void report_write_failure(std::string_view reason);
    void write_pending();

    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> database_;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
    bool write_failure_reported_ = false;
    std::uint64_t revision_ = 0;
};

}  // namespace rl
