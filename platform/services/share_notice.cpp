/*
 * Shows one line of text in a pill over the window for a limited real time. A call to show()
 * stores the line, sets its end time and puts the notice last among the overlays; each draw then
 * asks showing() whether time is left. The overlay stays registered after that, and an expired
 * notice simply draws nothing.
 */
#include "platform/services/share_notice.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/font.h"
#include "platform/render/quad_2d.h"
#include "platform/render/renderer.h"

namespace rl {

ShareNotice::ShareNotice(Engine& engine) : engine_(engine) {}

void ShareNotice::show(std::string line) {
    line_ = std::move(line);
    // A second line replaces the first and restarts the clock; lines do not queue.
    until_ = engine_.time().realtime_since_startup() + kSeconds;
    // Drawn after the overlays already there (the canvas), so it stays readable over them.
    RenderSystem& render = engine_.system<RenderSystem>();
    if (added_) render.remove_overlay(*this);
    render.add_overlay(*this);
    added_ = true;
}

std::string ShareNotice::showing() const {
    return engine_.time().realtime_since_startup() < until_ ? line_ : std::string();
}

void ShareNotice::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    const std::string line = showing();
    if (line.empty() || font_failed_) return;
    // Loading waits for the first draw because it needs a renderer, and happens again after
    // renderer_changed() drops the handle. One failure ends the attempts, so the warning is not
    // repeated every frame.
    if (!font_) {
        std::string error;
        font_ = renderer.load_font(kDefaultFontPath, error);
        if (!font_) {
            font_failed_ = true;
            log::warning("the share notice is not drawn: " + error);
            return;
        }
    }
    // A viewport 1080 pixels high gives size 36; below 420 the floor of 14 keeps the line legible.
    const int size = std::max(14, viewport.height / 30);
    const Vec2 extent = renderer.measure_text(font_, line, size);
    const float pad = static_cast<float>(size);
    Quad2D pill;
    pill.rect = {(static_cast<float>(viewport.width) - extent.x) * 0.5f - pad, static_cast<float>(viewport.height) * 0.12f,
                 extent.x + 2 * pad, static_cast<float>(size) * 2.2f};
    pill.color = {0.08f, 0.09f, 0.08f, 0.92f};
    renderer.draw_2d_quads({&pill, 1});
    renderer.draw_text(font_, line, {pill.rect.x + pad, pill.rect.y + pill.rect.height * 0.5f - size * 0.35f}, size,
                       {0.96f, 0.94f, 0.88f, 1.0f});
}

}  // namespace rl
