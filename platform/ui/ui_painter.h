#pragma once
// What a graphic needs while it builds its triangles: the sprite atlas, fonts and textures on
// the renderer, and the scale of the canvas being drawn.
#include <filesystem>
#include <string>

#include "platform/render/image.h"
#include "platform/render/render_handles.h"

namespace rl {

class Font;
class SpriteAtlas;

class UiPainter {
public:
    virtual ~UiPainter() = default;
    /// The sprite atlas (empty when none could be read).
    virtual const SpriteAtlas& atlas() = 0;
    /// The atlas picture on the renderer, or none.
    virtual TextureHandle atlas_texture() = 0;
    /// A font by "body", "bold", "title" or a file path; nullptr when it cannot be read.
    virtual Font* font(const std::string& name) = 0;
    virtual TextureHandle font_texture(Font& font) = 0;
    /// A PNG under the asset folder on the renderer, loaded once; none when it cannot be read.
    virtual TextureHandle texture(const std::filesystem::path& file) = 0;
    /// Uploads (or updates) a picture owned by `owner`; released when the owner goes.
    virtual TextureHandle owned_texture(const void* owner, const Image& picture, std::uint64_t version) = 0;
    /// Screen pixels per canvas unit of the canvas being drawn.
    virtual float scale_factor() const = 0;
};

}  // namespace rl
