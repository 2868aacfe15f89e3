/*
 * Draws shapes and text through the renderer last given to use, keeping the disc texture and the
 * font which that renderer made. Both handles belong to it, so forget drops them together with the
 * pointer, and until the next use each drawing call returns at once.
 */
#include "platform/touch/touch_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/font.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"

namespace rl {
namespace {

constexpr int kDiscSize = 64;  // pixels; smooth sampling keeps it round at any radius

/// A white disc whose edge fades over about one texel, so it scales without jagged edges.
Image disc_image() {
    Image image(kDiscSize, kDiscSize, {255, 255, 255, 0});
    const float half = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            // The 0.5 measures from the pixel's centre. With half at 32, a distance up to 31 is
            // opaque, 31.5 gives 0.5 and 32 or more gives 0.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half);
            const float coverage = std::clamp(half - d, 0.0f, 1.0f);
            // Adding 0.5 rounds to the nearest step, so a coverage of 0.5 becomes 128. The colour
            // stays white even at alpha 0, which keeps dark fringes out of the smoothed edge.
            image.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255.0f + 0.5f)});
        }
    }
    return image;
}

}  // namespace

void TouchPainter::use(Renderer& renderer) {
    if (renderer_ == &renderer) return;
    forget();
    renderer_ = &renderer;
}

void TouchPainter::forget() {
    renderer_ = nullptr;
    disc_texture_ = {};
    font_ = {};
    font_failed_ = false;
}

void TouchPainter::disc(Vec2 centre, float radius, Vec4 color) {
    if (renderer_ == nullptr || radius <= 0.0f) return;
    if (!disc_texture_) disc_texture_ = renderer_->upload_texture(disc_image(), {true, false, false}, "touch control disc");
    Quad2D quad;
    quad.rect = {centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
    quad.color = color;
    quad.texture = disc_texture_;
    renderer_->draw_2d_quads({&quad, 1});
}

void TouchPainter::rectangle(const PixelRect& rect, Vec4 color) {
    if (renderer_ == nullptr) return;
    Quad2D quad;
    quad.rect = rect;
    quad.color = color;
    renderer_->draw_2d_quads({&quad, 1});
}

void TouchPainter::label(std::string_view text, const PixelRect& rect, Vec4 color) {
    if (renderer_ == nullptr || text.empty() || font_failed_) return;
    if (!font_) {
        std::string error;
        font_ = renderer_->load_font(kDefaultFontPath, error);
        if (!font_) {
            // Remembered so that a font that will not load costs one attempt and one warning, not
            // one per label and frame; forget allows a new try.
            font_failed_ = true;
            log::warning("the touch buttons are drawn without their labels: " + error);
            return;
        }
    }
    // A rectangle 100 pixels high gives size 35; under about 23 pixels the 8 holds, over about 274
    // the 96.
    const int size = std::clamp(static_cast<int>(rect.height * 0.35f), 8, 96);
    const Vec2 extent = renderer_->measure_text(font_, text, size);
    // Across, the measured width is centred; upwards, 0.7 of the size stands in for the text's
    // height.
    const Vec2 origin(rect.x + (rect.width - extent.x) * 0.5f, rect.y + (rect.height - size * 0.7f) * 0.5f);
    renderer_->draw_text(font_, text, origin, size, color);
}

}  // namespace rl
