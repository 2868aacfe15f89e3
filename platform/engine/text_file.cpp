/*
 * Checks what a path leads to before opening it, then gathers its bytes unchanged, chunk by chunk,
 * up to a limit. Each refusal fills `error` and returns nothing; success leaves `error` as it was.
 */
#include "platform/engine/text_file.h"

#include <fstream>
#include <system_error>

namespace rl {

std::optional<std::string> read_text_file(const std::filesystem::path& file, std::string& error,
                                          std::uintmax_t max_bytes) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = file.string() + ": cannot be opened (does the file exist?)";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        error = file.string() + ": is a folder, not a file";
        return std::nullopt;
    }
    // Tested before the open, since opening a pipe can block until something writes to it.
    if (!std::filesystem::is_regular_file(status)) {
        error = file.string() + ": is a device or a pipe, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened (is it readable?)";
        return std::nullopt;
    }
    // Read at most one byte past the limit, so a file that grows meanwhile is still refused.
    std::string text;
    char chunk[65536];
    while (in && text.size() <= max_bytes) {
        in.read(chunk, sizeof(chunk));
        // The last read usually comes up short and fails the stream, yet gcount() still gives the
        // bytes it got.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > max_bytes) {
        error = file.string() + ": is larger than the " + std::to_string(max_bytes >> 20) + " MiB a game file may hold";
        return std::nullopt;
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace rl
