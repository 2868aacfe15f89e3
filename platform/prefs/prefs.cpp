/*
 * Keeps settings in memory and writes changes through to a database file when there is one. Reads
 * are answered from the entries loaded at opening, so they work even if the file cannot be used.
 * Setters meet in store, which updates the entry first and then tries the disk; the entry's saved
 * flag records whether that worked. After a failure, unsaved entries wait until a later write
 * succeeds or checkpoint is called.
 */
#include "platform/prefs/prefs.h"

#include <bit>
#include <cstdint>

#include "platform/engine/log.h"
#include "platform/prefs/prefs_database.h"
#include "platform/prefs/prefs_file_quarantine.h"

namespace rl {
namespace {

std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '"');
    text.append(path.string()).push_back('"');
    return text;
}

/// Equal values, floats compared bit for bit (so a NaN or -0.0 is still written once).
bool same_value(const PrefValue& a, const PrefValue& b) {
    // Values of different kinds differ even when the numbers match, so int 1 and float 1.0 are not
    // the same. The check also makes the std::get below valid.
    if (a.index() != b.index()) return false;
    if (const float* number = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

/// Opens the file, moving a damaged one aside and starting afresh once.
PrefsDatabase::Opened open_or_recover(const std::filesystem::path& file) {
    PrefsDatabase::Opened opened = PrefsDatabase::open(file);
    if (opened.problem != PrefsDatabase::Problem::damaged) return opened;
    std::string error;
    const std::optional<std::filesystem::path> moved = move_aside(file, error);
    if (!moved) {
        // The damaged file is left in place and the reason is extended, so the caller's message
        // tells the player what to do.
        opened.reason += "; it could not be moved aside (" + error + "), so move it away by hand";
        return opened;
    }
    log::warning("Stored settings file " + quoted(file) + " is damaged (" + opened.reason + "); moved it aside to " +
                 quoted(*moved) + " and started from defaults.");
    // The result of this second opening is returned as it is, so a repeated failure cannot loop.
    return PrefsDatabase::open(file);
}

}  // namespace

std::size_t Prefs::KeyHash::operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
}

Prefs::Prefs(std::filesystem::path file, std::unique_ptr<PrefsDatabase> database)
    : file_(std::move(file)), database_(std::move(database)) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& file) {
    PrefsDatabase::Opened opened = open_or_recover(file);
    // Comes before the missing database check, so a read-only file gets its own message.
    if (opened.problem == PrefsDatabase::Problem::read_only) {
        log::warning("Stored settings file " + quoted(file) + " is read-only (" + opened.reason +
                     "); its settings were read, and changes will last for this run only. "
                     "Make the data folder writable, or choose another with --data-dir.");
    } else if (!opened.database) {
        log::error("Stored settings cannot be kept in " + quoted(file) + " (" + opened.reason +
                   "); settings will last for this run only. Check that the folder is writable.");
    }
    std::unique_ptr<Prefs> prefs(new Prefs(file, std::move(opened.database)));
    // These values came from the file, so they start as saved and storing the same value again
    // costs no write.
    for (auto& [key, value] : opened.values) prefs->entries_.insert_or_assign(std::move(key), Entry{std::move(value), true});
    return prefs;
}

std::unique_ptr<Prefs> Prefs::open_in_memory() { return std::unique_ptr<Prefs>(new Prefs({}, nullptr)); }

template <typename T>
const T* Prefs::find(std::string_view key) const {
    const auto found = entries_.find(key);
    // get_if gives null for a value of another kind, so a getter returns its fallback for a
    // mismatched key just as for a missing one.
    return found == entries_.end() ? nullptr : std::get_if<T>(&found->second.value);
}

int Prefs::get_int(std::string_view key, int fallback) const {
    const int* value = find<int>(key);
    return value ? *value : fallback;
}

float Prefs::get_float(std::string_view key, float fallback) const {
    const float* value = find<float>(key);
    return value ? *value : fallback;
}

std::string Prefs::get_string(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool Prefs::has_key(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<PrefValue> Prefs::value(std::string_view key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second.value;
}

// The alternative is picked by index because that index is the kind column on disk.
void Prefs::set_int(std::string_view key, int value) { store(key, PrefValue(std::in_place_index<0>, value)); }

void Prefs::set_float(std::string_view key, float value) { store(key, PrefValue(std::in_place_index<1>, value)); }

void Prefs::set_string(std::string_view key, std::string_view value) {
    store(key, PrefValue(std::in_place_index<2>, value));
}

void Prefs::store(std::string_view key, PrefValue value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        found = entries_.emplace(std::string(key), Entry{std::move(value), false}).first;
    } else if (found->second.saved && same_value(found->second.value, value)) {
        return;  // components often store what is already there; spare the disk
    } else {
        // Also reached by an equal value that is still unsaved, so storing it again retries the
        // write.
        found->second = Entry{std::move(value), false};
    }
    ++revision_;
    if (!database_) return;
    // The value has been moved into the entry by now, so it must be read from there. On failure
    // the entry keeps it, unsaved, for a later attempt.
    if (!database_->write(key, found->second.value)) return report_write_failure(database_->last_error());
    found->second.saved = true;
    // This write worked after a reported failure, so the entries that missed the disk get another
    // try.
    if (write_failure_reported_) write_pending();
}

void Prefs::write_pending() {
    for (auto& [key, entry] : entries_) {
        if (entry.saved) continue;
        // Entries written so far stay marked as saved, and the failure flag stays set, so the next
        // attempt goes on with the rest.
        if (!database_->write(key, entry.value)) return;  // still failing: already reported
        entry.saved = true;
    }
    write_failure_reported_ = false;
    log::info("Stored settings are written to " + quoted(file_) + " again.");
}

bool Prefs::checkpoint() {
    if (!database_) return false;
    if (write_failure_reported_) write_pending();
    return database_->checkpoint();
}

void Prefs::report_write_failure(std::string_view reason) {
    // One message covers a whole run of failures; write_pending clears the flag once nothing is
    // left unsaved, and a later failure is logged anew.
    if (write_failure_reported_) return;
    write_failure_reported_ = true;
    log::error("Stored settings could not be written to " + quoted(file_) + " (" + std::string(reason) +
               "); changes made from now on may last for this run only.");
}

}  // namespace rl
