/*
 * Records the rest position at creation, shifts the object by an offset in set_up and blends it
 * back; on_create must come first, as thisTransform is null until then.
 */
#include "game/ui_motion/curve_slide.h"

namespace rl {

void CurveSlide::on_create() {
    thisTransform = &transform();
    targetToReach = thisTransform->local_position();
}

void CurveSlide::set_defined_pos() { transform().set_position(targetToReach); }

void CurveSlide::set_up(bool) {
    once = false;
    switch_next(false);
    if (!QuickSlideOnEnable) return;
    thisTransform->translate(quickSlideDistance, Space::self);
    incrementStep = 0.0f;
}

void CurveSlide::blend(float factor) {
    const Vec3 current = thisTransform->local_position();
    thisTransform->set_local_position(current + (targetToReach - current) * factor);
}

void CurveSlide::before_step() {
    // Tested before the step, so t passing 0.4 takes effect on the next update.
    if (incrementStep >= 0.4f) switch_next_once();
}

}  // namespace rl
