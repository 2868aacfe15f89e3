/*
 * Fades an image's opacity through CurveMotion's stepping and, once t reaches 1, switches the next
 * objects on and may hide its own.
 */
#include "game/ui_motion/curve_fadeout_image.h"

namespace rl {

void curve_fadeout_image::set_up(bool first_start) {
    // A replay switches the next objects off and clears once, so that the end can switch them on
    // again.
    if (!first_start) {
        once = false;
        switch_next(false);
    }
    this_image = get_component<ui::Image>();
    ui::Image* image = this_image.get();
    if (image == nullptr) return;
    initial_color = image->color;
    target_color = Vec4(Vec3(initial_color), final_offset);
    if (!QuickSlideOnEnable) return;
    image->set_color(Vec4(Vec3(initial_color), initial_offset));
    incrementStep = 0.0f;
}

void curve_fadeout_image::blend(float factor) {
    ui::Image* image = this_image.get();
    if (image == nullptr) return;
    image->set_color(image->color + (target_color - image->color) * factor);
}

void curve_fadeout_image::after_step() {
    if (incrementStep < 1.0f) return;
    switch_next_once();
    if (should_disable) object().set_active(false);
}

}  // namespace rl
