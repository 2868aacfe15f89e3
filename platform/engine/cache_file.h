#pragma once
// Files of the data folder's caches: read whole, written beside the target and renamed, so a
// crash never leaves half a file behind. What a cache file holds is its owner's to check.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rl {

/// The whole file; empty with `why` set when it cannot be read (or is larger than 1 GiB).
std::optional<std::vector<std::byte>> read_cache_file(const std::filesystem::path& path, std::string& why);
/// Writes the file, making its folder; false with `why` set when that fails.
bool write_cache_file(const std::filesystem::path& path, const std::vector<std::byte>& bytes, std::string& why);

}  // namespace rl
