#pragma once
// Moving a damaged settings file out of the way without losing it. Private to platform/prefs.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace rl {

/// The name a damaged file is moved to: "<file>.corrupt-<YYYYMMDDTHHMMSSZ>" in UTC, with "-N"
/// added when that name is taken, so no earlier copy is ever overwritten.
std::filesystem::path quarantine_name(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point now);

/// Renames the file and its -wal and -shm companions (when present) to quarantine_name(), the
/// companions keeping their suffixes so SQLite can still open the moved copy. Returns the new
/// path of the main file, or nullopt with the reason in `error` when the move is incomplete and
/// no fresh file may be started in its place. Nothing is ever deleted.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file, std::string& error);

}  // namespace rl
