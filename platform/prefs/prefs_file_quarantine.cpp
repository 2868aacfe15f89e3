/*
 * Renames a rejected settings file and its SQLite side files to an unused timestamped name in the
 * same folder. move_aside() takes one target from quarantine_name(), then moves the main file
 * first and its companions after it. A rename that fails ends the move at that point.
 */
#include "platform/prefs/prefs_file_quarantine.h"

#include <array>
#include <ctime>
#include <system_error>

namespace rl {
namespace {

constexpr std::array<const char*, 2> companion_suffixes{"-wal", "-shm"};

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Whole seconds only: two moves within one second get the same stamp and differ by the number
// quarantine_name() adds.
std::string utc_stamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// A companion alone makes the name taken, since a rename onto it would replace that file.
// symlink_status() does not follow links, so a dangling link counts too.
bool name_taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    for (const char* suffix : companion_suffixes) {
        if (std::filesystem::exists(std::filesystem::symlink_status(with_suffix(candidate, suffix), ec)))
            return true;
    }
    return false;
}

}  // namespace

std::filesystem::path quarantine_name(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point now) {
    const std::filesystem::path base = with_suffix(file, std::string(".corrupt-").append(utc_stamp(now)));
    std::filesystem::path candidate = base;
    // The number is added to base, not to the last candidate: base, base-2, base-3.
    for (int n = 2; name_taken(candidate); ++n) candidate = with_suffix(base, std::string("-").append(std::to_string(n)));
    return candidate;
}

std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file, std::string& error) {
    // Fixed once before any rename, so the companions match the main file's new name even if the
    // clock ticks meanwhile.
    const std::filesystem::path target = quarantine_name(file, std::chrono::system_clock::now());
    std::error_code ec;
    // A log can be found without its database; it is moved all the same.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot rename \"" + file.string() + "\" to \"" + target.string() + "\": " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : companion_suffixes) {
        const std::filesystem::path companion = with_suffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
        std::filesystem::rename(companion, with_suffix(target, suffix), ec);
        // A companion left behind would be replayed into a fresh file, so none may be started.
        if (ec) {
            // The main file is not moved back, so the message gives its new path.
            error = "moved \"" + file.string() + "\" to \"" + target.string() + "\" but cannot move \"" +
                    companion.string() + "\": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace rl
