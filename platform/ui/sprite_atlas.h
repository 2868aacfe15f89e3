#pragma once
// SpriteAtlas: the interface's sprites packed in one picture, described by a JSON file:
//   {"image": "atlas.png", "width": W, "height": H,
//    "sprites": {"NAME": {"x": .., "y": .., "w": .., "h": .., "border": [left, bottom, right, top]}}}
// x, y are the top-left corner in pixels; the border (pixels) is what a sliced frame keeps unscaled.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/quad_2d.h"

namespace rl {

struct Sprite {
    PixelRect pixels;          ///< x, y = top-left corner in the atlas picture
    Vec4 border{0.0f};         ///< left, bottom, right, top in pixels
    Vec2 uv_min{0.0f};         ///< bottom-left, (0, 0) = picture bottom-left
    Vec2 uv_max{1.0f};
    Vec2 size() const { return {pixels.width, pixels.height}; }
    bool sliced() const { return border != Vec4(0.0f); }
};

class SpriteAtlas {
public:
    /// Reads the description; the picture is read when first drawn. On failure returns
    /// nothing and `error` names the file and the problem.
    static std::optional<SpriteAtlas> load(const std::filesystem::path& json_file, std::string& error);

    /// The sprite of that name, or nullptr.
    const Sprite* find(std::string_view name) const;
    /// Where the atlas picture is.
    const std::filesystem::path& image_file() const { return image_file_; }
    Vec2 image_size() const { return image_size_; }
    bool empty() const { return sprites_.empty(); }
    std::size_t sprite_count() const { return sprites_.size(); }

private:
    std::filesystem::path image_file_;
    Vec2 image_size_{0.0f};
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace rl
