/*
 * Reads a JSON index of sprites and finds them by name. Loading is all or nothing: one malformed
 * sprite, or one reaching outside the picture's stated size, rejects the whole atlas. The size is
 * therefore read before the sprites that are checked against it.
 */
#include "platform/ui/immediate/gui_atlas.h"

#include "platform/engine/json_document.h"

namespace rl {
namespace {

bool whole_number(const SceneNode& node, const char* key, int& out) {
    // On failure out keeps its previous value.
    if (!node.has(key) || !node[key].is_integer()) return false;
    out = static_cast<int>(node[key].as_integer());
    return true;
}

bool read_sprite(const SceneNode& node, GuiSprite& sprite) {
    if (node.kind() != SceneNode::Kind::object) return false;
    // A failure part way leaves the earlier fields written, so the caller must drop the sprite
    // when this returns false.
    if (!whole_number(node, "x", sprite.x) || !whole_number(node, "y", sprite.y) || !whole_number(node, "w", sprite.width) ||
        !whole_number(node, "h", sprite.height)) {
        return false;
    }
    // The border is optional; without it the four margins stay 0.
    if (!node.has("border")) return true;
    const SceneNode border = node["border"];
    if (border.kind() != SceneNode::Kind::array || border.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!border[i].is_integer()) return false;
        sprite.border[i] = static_cast<int>(border[i].as_integer());
    }
    return true;
}

}  // namespace

std::optional<GuiAtlas> GuiAtlas::load(const std::filesystem::path& index_file, std::string& error) {
    const auto doc = JsonDocument::load(index_file, error);
    if (!doc) return std::nullopt;
    const SceneNode root = doc->root();
    GuiAtlas atlas;
    // The kind is tested first, before any key is looked up. The two whole_number calls also store
    // the size in the atlas, which the bounds check below relies on.
    if (root.kind() != SceneNode::Kind::object || !root.has("image") || !whole_number(root, "width", atlas.width_) ||
        !whole_number(root, "height", atlas.height_) || !root.has("sprites")) {
        error = index_file.string() + ": needs \"image\", \"width\", \"height\" and \"sprites\"";
        return std::nullopt;
    }
    // The picture's path is taken relative to the index file's folder.
    atlas.image_file_ = index_file.parent_path() / root["image"].as_string();
    const SceneNode sprites = root["sprites"];
    for (const std::string& name : sprites.keys()) {
        GuiSprite sprite;
        // read_sprite has to come first, as it fills in the values the other tests compare. In a
        // picture 256 wide, x 200 with width 56 just fits and 57 does not.
        const bool inside = read_sprite(sprites[name], sprite) && sprite.x >= 0 && sprite.y >= 0 && sprite.width > 0 &&
                            sprite.height > 0 && sprite.x + sprite.width <= atlas.width_ && sprite.y + sprite.height <= atlas.height_;
        if (!inside) {
            error = index_file.string() + ": sprite \"" + name + "\" needs whole x, y, w, h inside the picture and a border of four";
            return std::nullopt;
        }
        atlas.sprites_.emplace(name, sprite);
    }
    return atlas;
}

const GuiSprite* GuiAtlas::find(const std::string& name) const {
    const auto it = sprites_.find(name);
    // The pointer refers to the atlas's own entry, so it must not outlive the atlas; an unknown
    // name gives null.
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace rl
