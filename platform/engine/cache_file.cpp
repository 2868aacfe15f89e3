/*
 * Moves whole files between disk and memory, reporting failure through the return value with the
 * reason in `why`. A write goes to a temporary file first and takes the target's name only once it
 * succeeded, so a failed write leaves the old file in place.
 */
#include "platform/engine/cache_file.h"

#include <fstream>
#include <system_error>

#include <unistd.h>

namespace rl {
namespace {
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;
}  // namespace

std::optional<std::vector<std::byte>> read_cache_file(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the vector is sized, so a huge file never leads to a huge allocation.
    if (ec || size > kMaxFileSize) {
        why = ec ? "it cannot be read: " + ec.message() : "it is far too large";
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // Fails too when the file shrank since its size was taken. An empty file succeeds with an
    // empty vector, which differs from nullopt.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

bool write_cache_file(const std::filesystem::path& path, const std::vector<std::byte>& bytes, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    // The process id keeps two processes from sharing a temporary. Being in the same folder, it
    // can be renamed without crossing file systems.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            why = "it cannot be written";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Read before remove(), which overwrites ec.
        why = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace rl
