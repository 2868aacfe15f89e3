/*
 * Loads a JSON description of packed sprites and looks them up by name. load() checks the
 * top-level fields first, because each sprite's rectangle is then tested against the picture size
 * and turned into texture coordinates with it. The picture itself is not opened here; only its
 * path is kept.
 */
#include "platform/ui/sprite_atlas.h"

#include "platform/engine/json_document.h"

namespace rl {
namespace {

// Leaves `out` untouched and returns false when the key is absent or not a number.
bool read_number(const SceneNode& node, std::string_view key, float& out) {
    if (!node.has(key) || node[key].kind() != SceneNode::Kind::number) return false;
    out = static_cast<float>(node[key].as_number());
    return true;
}

/// One sprite entry; an empty text when it is well formed, else what is wrong with it.
std::string read_sprite(const SceneNode& node, Vec2 atlas, Sprite& sprite) {
    PixelRect& r = sprite.pixels;
    if (node.kind() != SceneNode::Kind::object || !read_number(node, "x", r.x) || !read_number(node, "y", r.y) ||
        !read_number(node, "w", r.width) || !read_number(node, "h", r.height)) {
        return "needs numbers x, y, w and h";
    }
    // This also rejects each sprite of an atlas with no width or height, since x + w is then above
    // the limit, so the divisions below never meet a zero.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > atlas.x || r.y + r.height > atlas.y) {
        return "lies outside the atlas picture";
    }
    // The border is optional; without it the zero default stays and sliced() is false.
    if (node.has("border")) {
        const SceneNode b = node["border"];
        if (b.kind() != SceneNode::Kind::array || b.size() != 4) return "border must be [left, bottom, right, top]";
        for (std::size_t i = 0; i < 4; ++i) sprite.border[static_cast<int>(i)] = static_cast<float>(b[i].as_number());
    }
    // Pixels count down from the top, texture coordinates up from the bottom. In a picture 256
    // high, y = 0 and h = 64 give v from 0.75 to 1.
    sprite.uv_min = {r.x / atlas.x, (atlas.y - r.y - r.height) / atlas.y};
    sprite.uv_max = {(r.x + r.width) / atlas.x, (atlas.y - r.y) / atlas.y};
    return {};
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::load(const std::filesystem::path& json_file, std::string& error) {
    const std::unique_ptr<JsonDocument> doc = JsonDocument::load(json_file, error);
    if (!doc) return std::nullopt;
    const SceneNode root = doc->root();
    const auto fail = [&](const std::string& problem) {
        error = "Sprite atlas '" + json_file.string() + "': " + problem;
        return std::nullopt;
    };
    SpriteAtlas atlas;
    if (root.kind() != SceneNode::Kind::object || !root.has("image") ||
        root["image"].kind() != SceneNode::Kind::string || !read_number(root, "width", atlas.image_size_.x) ||
        !read_number(root, "height", atlas.image_size_.y) || !root.has("sprites") ||
        root["sprites"].kind() != SceneNode::Kind::object) {
        return fail("needs \"image\", \"width\", \"height\" and \"sprites\"");
    }
    // The image path is taken relative to the JSON file's folder.
    atlas.image_file_ = json_file.parent_path() / root["image"].as_string();
    const SceneNode sprites = root["sprites"];
    for (const std::string& name : sprites.keys()) {
        Sprite sprite;
        if (const std::string problem = read_sprite(sprites[name], atlas.image_size_, sprite); !problem.empty()) {
            // One bad sprite fails the whole atlas, so a caller never gets a partly filled one.
            return fail("sprite '" + name + "' " + problem);
        }
        atlas.sprites_.emplace(name, sprite);
    }
    return atlas;
}

// The pointer leads into the atlas's own map, so it must not outlive the atlas.
const Sprite* SpriteAtlas::find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace rl
