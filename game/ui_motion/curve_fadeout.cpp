/*
 * Supplies the start colour and the blend for CurveMotion's stepping, changing only the opacity of
 * the raw image.
 */
#include "game/ui_motion/curve_fadeout.h"

namespace rl {

void curve_fadeout::set_up(bool first_start) {
    this_image = get_component<RawImage>();
    RawImage* image = this_image.get();
    if (image == nullptr) return;
    initial_color = image->color;
    target_color = Vec4(Vec3(initial_color), 1.0f);
    if (!QuickSlideOnEnable) return;
    image->set_color(Vec4(Vec3(initial_color), first_start ? 0.5f : 0.0f));
    incrementStep = 0.0f;
}

void curve_fadeout::blend(float factor) {
    RawImage* image = this_image.get();
    if (image == nullptr) return;
    // Closes a share of the remaining gap: opacity 0.5 with factor 0.2 becomes 0.6.
    image->set_color(image->color + (target_color - image->color) * factor);
}

}  // namespace rl
