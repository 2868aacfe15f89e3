/*
 * Works out how many screen pixels a canvas unit takes and keeps UiSystem informed of the canvas.
 * The factor blends the width and height ratios to the reference resolution and is then multiplied
 * by the player's interface scale. size divides the screen by it, so a larger factor leaves fewer
 * units to lay out in.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "platform/ui/ui_system.h"

namespace rl {

Canvas::Canvas() { skip_frame_hooks(); }

float Canvas::scale_for(Vec2 screen, Vec2 reference, float match, bool scale_with_screen) {
    // A side of zero or less would spoil the division or the logarithm, so the scale falls back to
    // 1.
    if (!scale_with_screen || reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps 2x wider and 2x taller symmetric around the reference.
    const float log_width = std::log2(screen.x / reference.x);
    const float log_height = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Match 0 follows the width, 1 the height. For 2560 by 720 against 1280 by 720 the logs are 1
    // and 0, so 0.5 gives 2^0.5, about 1.41.
    return std::exp2(log_width + (log_height - log_width) * t);
}

Vec2 Canvas::screen_size() const {
    Engine* e = object().engine();
    return e ? e->system<UiSystem>().screen_size() : Vec2(1280.0f, 720.0f);
}

float Canvas::scale_factor() const {
    // The player's scale counts only when the canvas scales with the screen; otherwise the factor
    // is exactly 1 and a unit is a pixel.
    const float player = scale_with_screen && object().engine() ? object().engine()->system<UiSystem>().interface_scale() : 1.0f;
    return scale_for(screen_size(), reference_resolution, match_width_or_height, scale_with_screen) * player;
}

Vec2 Canvas::size() const { return screen_size() / scale_factor(); }

void Canvas::set_sorting_order(int order) {
    sorting_order = order;
    // Writing the field directly would not tell UiSystem that the order changed; without an engine
    // there is nobody to tell.
    if (Engine* e = object().engine()) e->system<UiSystem>().canvas_order_changed();
}

void Canvas::set_render_mode(std::string mode) { render_mode = std::move(mode); }

void Canvas::on_enable() {
    // An unknown mode is reported but does not keep the canvas from being added below.
    if (render_mode != "overlay" && render_mode != "camera" && render_mode != "world") {
        log::warning("Canvas on '" + object().path() + "': render_mode \"" + render_mode +
                     "\" is not \"overlay\", \"camera\" or \"world\"; it is drawn over the frame");
    }
    engine().system<UiSystem>().add_canvas(*this);
}
void Canvas::on_disable() { engine().system<UiSystem>().remove_canvas(*this); }

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("render_mode", &Canvas::render_mode)
        .field("sorting_order", &Canvas::sorting_order)
        .field("reference_resolution", &Canvas::reference_resolution)
        .field("match_width_or_height", &Canvas::match_width_or_height)
        .field("scale_with_screen", &Canvas::scale_with_screen)
        .method("set_sorting_order", &Canvas::set_sorting_order)
        .method("set_render_mode", &Canvas::set_render_mode);
}

}  // namespace rl
