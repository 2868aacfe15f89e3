#pragma once
// PNG files for screenshots and shipped images.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/image.h"

namespace rl {

/// Largest width or height load_png accepts, in pixels.
inline constexpr int kMaxPngSide = 16384;
/// Most pixels load_png accepts: 64 MiB of RGBA.
inline constexpr long long kMaxPngPixels = 4096LL * 4096;

/// Writes the image as an 8-bit RGBA PNG. On failure returns false and `error` names the file
/// and the cause; nothing is thrown.
bool save_png(const Image& image, const std::filesystem::path& file, std::string& error);

/// Reads a PNG of any colour type as RGBA8. On failure returns nothing and `error` names the
/// file and the cause.
std::optional<Image> load_png(const std::filesystem::path& file, std::string& error);

}  // namespace rl
