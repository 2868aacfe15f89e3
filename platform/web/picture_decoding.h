#pragma once
// Downloaded pictures (JPEG or PNG, told apart by their first bytes) decoded with a size bound
// checked before any pixel is allocated: a hostile header must not cost gigabytes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace rl {

/// Largest width or height of a downloaded picture, in pixels.
inline constexpr int kMaxWebPictureSide = 4096;

/// The picture in `bytes` as RGBA8, rows from the top. On failure returns nothing and `error`
/// says why (not a picture, damaged, too large).
std::optional<Image> decode_picture(std::string_view bytes, std::string& error);

}  // namespace rl
