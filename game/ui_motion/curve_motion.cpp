/*
 * Drives the subclasses' animations: set_up gives the start pose, then each update blends toward
 * the target and advances t until it reaches 1.
 */
#include "game/ui_motion/curve_motion.h"

#include "platform/engine/time.h"

namespace rl {

void CurveMotion::on_enable() {
    if (first_time) return;
    set_up(false);
}

void CurveMotion::on_start() {
    first_time = false;
    set_up(true);
}

void CurveMotion::on_update() {
    if (held()) return;
    before_step();
    if (incrementStep < 1.0f) {
        // The fixed step comes on top of the normal one below, which still blends but gains no
        // progress while delta time is 0. Here t moves first, because the default factor is t
        // itself.
        if (time().time_scale() <= paused_threshold()) {
            incrementStep += paused_step();
            blend(paused_factor());
        }
        blend(factor());
        incrementStep += progress_this_frame();
    }
    after_step();
}

float CurveMotion::progress_this_frame() const { return speed * time().delta_time(); }

void CurveMotion::switch_next(bool on) {
    for (const Ref<Object>& o : next_obj) {
        if (Object* target = o.get()) target->set_active(on);
    }
}

void CurveMotion::switch_next_once() {
    if (once) return;
    once = true;
    switch_next(true);
}

}  // namespace rl
