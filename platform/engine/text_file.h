#pragma once
// Reading a whole text file with a size limit, refusing folders and devices by name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rl {

/// Largest scene, prefab or configuration file the game reads, in bytes.
inline constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t{32} << 20;

/// The file's bytes; nothing when it is missing, not a regular file or larger than
/// `max_bytes`, with `error` naming the file and the problem.
std::optional<std::string> read_text_file(const std::filesystem::path& file, std::string& error,
                                          std::uintmax_t max_bytes = kMaxTextFileBytes);

}  // namespace rl
