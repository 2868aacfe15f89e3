/*
 * Draws the queued commands in order, each one's picture before its text, so later commands lie on
 * top. Textures and fonts are loaded on first use and remembered by name, failures included, so a
 * missing file is not tried again every frame. They belong to one renderer, and drawing with
 * another drops them all. Commands count y down from the top of the screen while the overlay
 * counts it up from the bottom, so pictures and texts are both flipped with the screen height.
 */
#include "platform/ui/immediate/gui_painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/render/font.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/immediate/immediate_gui.h"

namespace rl {
namespace {

constexpr TextureSettings kInterfaceTexture{true, false, false};  // smooth, clamped, no mipmaps to bleed between sprites

/// Splits one axis of a 9-sliced sprite: positions on the screen and in the picture.
struct Slices {
    // Four cuts bound three spans: the near border, the stretched middle and the far border.
    float screen[4];
    float picture[4];
};

// Only the screen borders are scaled and shrunk; the picture cuts stay at the sprite's own
// borders. Borders of 10 at scale 2 on a screen size of 30 want 20 each, shrink by 0.75 to 15, and
// leave an empty middle.
Slices slice(float screen_start, float screen_size, float pic_start, float pic_size, float border_a, float border_b, float scale) {
    float a = border_a * scale;
    float b = border_b * scale;
    if (a + b > screen_size && a + b > 0.0f) {  // too small for its borders: shrink them alike
        const float shrink = screen_size / (a + b);
        a *= shrink;
        b *= shrink;
    }
    return {{screen_start, screen_start + a, screen_start + screen_size - b, screen_start + screen_size},
            {pic_start, pic_start + border_a, pic_start + pic_size - border_b, pic_start + pic_size}};
}

}  // namespace

void GuiPainter::use(Renderer& renderer) {
    if (renderer_ == &renderer) return;
    // This must come before the assignment, because forget also clears renderer_.
    forget();
    renderer_ = &renderer;
}

void GuiPainter::forget() {
    renderer_ = nullptr;
    atlas_texture_ = {};
    // The old index may stay in atlas_: with this flag cleared, load_atlas replaces it before
    // draw_picture looks at it again.
    atlas_tried_ = false;
    pictures_.clear();
    fonts_.clear();
}

void GuiPainter::draw(Renderer& renderer, const Viewport& viewport, std::span<const GuiDrawCommand> commands) {
    use(renderer);
    const float screen_height = static_cast<float>(viewport.height);
    for (const GuiDrawCommand& command : commands) {
        if (!command.picture.empty()) draw_picture(command, screen_height);
        if (!command.text.empty()) draw_text(command, screen_height);
    }
}

bool GuiPainter::load_atlas() {
    // One attempt is made per renderer, so a failure is logged once; later calls just report
    // whether there is a texture.
    if (atlas_tried_) return static_cast<bool>(atlas_texture_);
    atlas_tried_ = true;
    std::string error;
    const auto index = asset_root_ / "ui" / "atlas.json";
    atlas_ = SpriteAtlas::load(index, error);
    // The picture is read only when the index loaded, so the message below concerns the step that
    // failed.
    std::optional<Image> image = atlas_ ? load_png(atlas_->image_file(), error) : std::nullopt;
    if (!image) {
        log::error("the interface atlas could not be loaded: " + error + "; immediate-mode buttons and boxes are drawn without pictures");
        return false;
    }
    atlas_texture_ = renderer_->upload_texture(*image, kInterfaceTexture, "interface atlas");
    return static_cast<bool>(atlas_texture_);
}

TextureHandle GuiPainter::picture_texture(const std::string& asset) {
    if (const auto it = pictures_.find(asset); it != pictures_.end()) return it->second;
    std::string error;
    TextureHandle texture;
    if (const auto image = load_png(asset_root_ / asset, error)) {
        texture = renderer_->upload_texture(*image, kInterfaceTexture, asset);
    } else {
        log::warning("the interface picture \"" + asset + "\" is neither an atlas sprite nor a readable PNG (" + error + "); it is left out");
    }
    // An empty handle is stored too, which keeps a missing picture from being read and reported
    // again until forget.
    pictures_[asset] = texture;
    return texture;
}

void GuiPainter::draw_picture(const GuiDrawCommand& command, float screen_height) {
    const GuiRect& r = command.rect;
    // On a screen 600 high, a rectangle at y 100 with height 50 has its bottom at 450.
    const float bottom = screen_height - (r.y + r.height);
    // The atlas comes first, so a sprite hides a PNG file of the same name. Without an atlas,
    // every name is tried as a file.
    const Sprite* sprite = load_atlas() ? atlas_->find(command.picture) : nullptr;
    if (sprite == nullptr) {
        const TextureHandle texture = picture_texture(command.picture);
        if (!texture) return;
        // A picture from a file has no borders and is stretched whole over the rectangle.
        const Quad2D quad{{r.x, bottom, r.width, r.height}, command.color, texture, Vec2(0.0f), Vec2(1.0f)};
        renderer_->draw_2d_quads({&quad, 1});
        return;
    }
    // Picture rows run top-down; the overlay's y and v run bottom-up.
    const PixelRect& pic = sprite->pixels;
    const Vec2 size = atlas_->image_size();
    const Vec4& border = sprite->border;  // left, bottom, right, top
    const Slices xs = slice(r.x, r.width, pic.x, pic.width, border[0], border[2], command.scale.x);
    // The sprite's start is recounted from the picture's bottom: y 10 and height 20 in a picture
    // 256 high start at 226. The bottom border therefore comes first and the top border second.
    const Slices ys = slice(bottom, r.height, size.y - (pic.y + pic.height), pic.height, border[1], border[3], command.scale.y);
    const Vec2 texel = Vec2(1.0f) / size;
    // The list is a member so that its memory is reused from one sprite to the next.
    quads_.clear();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = xs.screen[col + 1] - xs.screen[col];
            const float h = ys.screen[row + 1] - ys.screen[row];
            // Cells without area arise when a border is 0 or the borders fill the whole rectangle.
            if (w <= 0.0f || h <= 0.0f) continue;
            quads_.push_back({{xs.screen[col], ys.screen[row], w, h}, command.color, atlas_texture_,
                              Vec2(xs.picture[col], ys.picture[row]) * texel, Vec2(xs.picture[col + 1], ys.picture[row + 1]) * texel});
        }
    }
    renderer_->draw_2d_quads(quads_);
}

std::filesystem::path GuiPainter::font_file(const std::string& font) const {
    if (font.empty() || font == "body") return kDefaultFontPath;
    if (font == "bold") return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (font == "title") return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
    // Any other name is a path: absolute as it stands, or else under the asset folder.
    const std::filesystem::path file(font);
    return file.is_absolute() ? file : asset_root_ / file;
}

FontHandle GuiPainter::font(const std::string& name) {
    if (const auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    std::string error;
    FontHandle handle = renderer_->load_font(font_file(name), error);
    // Only names other than "body" fall back, which ends the recursion after one step. The
    // substitute is stored under the requested name, so the warning appears once.
    if (!handle && name != "body") {
        log::warning("the interface font \"" + name + "\" could not be loaded (" + error + "); DejaVu Sans is used instead");
        handle = font("body");
    } else if (!handle) {
        log::error("no font for the immediate-mode interface: " + error + "; its texts are left out");
    }
    fonts_[name] = handle;
    return handle;
}

// Each line break starts a new line, and empty lines in between are kept. With wrapping, words are
// added until the next would exceed the width, and runs of blanks shrink to one space.
std::vector<std::string> GuiPainter::wrapped_lines(FontHandle font, const std::string& text, int size, float width, bool wrap) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!wrap) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // A first word is accepted whatever its width, so an overlong word gets a line of its
            // own, unbroken, and no empty line is put before it.
            if (!line.empty() && renderer_->measure_text(font, longer, size).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void GuiPainter::draw_text(const GuiDrawCommand& command, float screen_height) {
    const GuiStyle& style = command.style;
    const FontHandle handle = font(style.font);
    if (!handle) return;
    // Text follows the vertical scale only, so uneven scaling does not distort letters: size 24 at
    // scale.y 0.5 is drawn at 12.
    const int size = std::clamp(static_cast<int>(std::lround(style.font_size * command.scale.y)), 4, 256);
    const float pad_x = style.padding * command.scale.x;
    const float pad_y = style.padding * command.scale.y;
    // Padding larger than the rectangle gives an inner size of 0, not a negative one.
    const GuiRect inner{command.rect.x + pad_x, command.rect.y + pad_y, std::max(0.0f, command.rect.width - 2 * pad_x),
                        std::max(0.0f, command.rect.height - 2 * pad_y)};
    const std::vector<std::string> lines = wrapped_lines(handle, command.text, size, inner.width, style.word_wrap);
    // Measuring one fixed sample gives every line the same height, whatever letters it contains.
    const float line_height = renderer_->measure_text(handle, "Ag", size).y;
    const float block = line_height * static_cast<float>(lines.size());
    const std::string& a = style.alignment;
    // Two lines of 20 in an inner height of 100 start 30 down for "middle" and 60 down for
    // "lower". An unknown alignment falls back to the upper left.
    const float top = a.starts_with("middle") ? inner.y + (inner.height - block) * 0.5f
                      : a.starts_with("lower") ? inner.y + inner.height - block
                                               : inner.y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = renderer_->measure_text(handle, lines[i], size).x;
        const float x = a.ends_with("center") ? inner.x + (inner.width - width) * 0.5f
                        : a.ends_with("right") ? inner.x + inner.width - width
                                               : inner.x;
        // Baselines lie 0.78 of a line height below each line's top: at height 20, they are 15.6
        // and 35.6 below the block's top.
        const float baseline = top + line_height * (static_cast<float>(i) + 0.78f);
        renderer_->draw_text(handle, lines[i], {x, screen_height - baseline}, size, command.color * style.text_color);
    }
}

}  // namespace rl
