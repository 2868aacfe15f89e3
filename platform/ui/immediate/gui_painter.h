#pragma once
// Turns the immediate-mode interface's drawings into the renderer's overlay quads and texts:
// atlas sprites (9-sliced by their borders), PNG pictures, and text placed by its style.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/quad_2d.h"
#include "platform/render/render_handles.h"
#include "platform/ui/sprite_atlas.h"

namespace rl {

class Renderer;
struct GuiDrawCommand;

class GuiPainter {
public:
    explicit GuiPainter(std::filesystem::path asset_root) : asset_root_(std::move(asset_root)) {}

    void draw(Renderer& renderer, const Viewport& viewport, std::span<const GuiDrawCommand> commands);
    /// Forgets what was uploaded (the renderer that held it was replaced or is gone).
    void forget();

    /// The font file a style's font name stands for.
    std::filesystem::path font_file(const std::string& font) const;

private:
    void use(Renderer& renderer);
    void draw_picture(const GuiDrawCommand& command, float screen_height);
    void draw_text(const GuiDrawCommand& command, float screen_height);
    bool load_atlas();
    TextureHandle picture_texture(const std::string& asset);
    FontHandle font(const std::string& name);
    std::vector<std::string> wrapped_lines(FontHandle font, const std::string& text, int size, float width, bool wrap);

    std::filesystem::path asset_root_;
    Renderer* renderer_ = nullptr;
    bool atlas_tried_ = false;
    std::optional<SpriteAtlas> atlas_;
    TextureHandle atlas_texture_;
    std::map<std::string, TextureHandle> pictures_;  // none: could not be loaded (reported once)
    std::map<std::string, FontHandle> fonts_;
    std::vector<Quad2D> quads_;
};

}  // namespace rl
