/*
 * Raises a renderer's tint opacity from 0 after fade_out() is called, with on_update doing the
 * work until is_fade_out drops.
 */
#include "game/ui_motion/fade_in_out.h"

#include "platform/engine/time.h"

namespace rl {

void fade_in_out::on_start() { is_fade_in = false; }

void fade_in_out::fade_out() {
    MeshRenderer* renderer = render_to_fade.get();
    if (renderer == nullptr) return;
    fade_out_value = 0.5f;
    start_color = renderer->material().get_color(Material::kTintColorProperty).value_or(Vec4(1.0f));
    end_color = Vec4(start_color.x, start_color.y, start_color.z, 0.0f);
    is_fade_out = true;
}

void fade_in_out::on_update() {
    if (!is_fade_out) return;
    MeshRenderer* renderer = render_to_fade.get();
    if (renderer == nullptr) {
        is_fade_out = false;
        return;
    }
    // The move aims at 1 but ends once the opacity is at or above 0.5, after about 0.71 seconds
    // (0.5 / 0.7).
    end_color.w = move_towards(end_color.w, 1.0f, 0.7f * time().delta_time());
    renderer->set_color(Material::kTintColorProperty, end_color);
    if (end_color.w >= fade_out_value) is_fade_out = false;
}

}  // namespace rl
