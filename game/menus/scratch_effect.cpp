/*
 * Fills the child image first and then stretches this object from initial_scale to the random
 * final_scale picked in on_start, advancing one of the two timers per frame.
 */
#include "game/menus/scratch_effect.h"

#include <algorithm>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace rl {

void scratch_effect::on_start() {
    const float x = random().range(2.5f, 3.0f);
    const float y = random().range(1.0f, 1.3f);
    final_scale = Vec3(x, y, 1.0f);
    transform().set_local_scale(initial_scale);
    if (ui::Image* mark = child_image.get()) mark->set_fill_amount(0.0f);
    my_image = get_component<ui::Image>();
}

void scratch_effect::on_update() {
    // Width alone decides when the stretch is over.
    if (transform().local_scale().x >= final_scale.x) return;
    const float dt = time().delta_time();
    ui::Image* mark = child_image.get();
    // A missing image goes straight to stretching. With the default 0.25 seconds, a frame of 0.05
    // adds 0.2 to the fill.
    if (mark != nullptr && mark->fill_amount <= 0.99f) {
        scrath_lerper += dt / time_of_scrath;
        mark->set_fill_amount(std::clamp(scrath_lerper, 0.0f, 1.0f));
    } else {
        scaling_lerper += dt / time_of_scaling;
        transform().set_local_scale(initial_scale + (final_scale - initial_scale) * std::clamp(scaling_lerper, 0.0f, 1.0f));
    }
}

}  // namespace rl
