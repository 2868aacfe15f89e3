#include "game/ui_motion/on_enable_anim.h"

namespace rl {

void on_enable_anim::on_create() { anim = get_component<ClipAnimation>(); }

// Without a clip animation there is nothing to play and the object stays shown.
void on_enable_anim::on_enable() {
    ClipAnimation* clips = anim.get();
    if (clips == nullptr) return;
    clips->cross_fade(anim_name);
    start_routine("hide_after", hide_after(clips->length(anim_name)));
}

Routine on_enable_anim::hide_after(float seconds) {
    co_await wait_seconds(seconds);
    object().set_active(false);
}

}  // namespace rl
