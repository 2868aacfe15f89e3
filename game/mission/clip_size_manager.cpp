/*
 * Turns a round count into visible and hidden icons, starting from the clip size in the shared
 * game data.
 */
#include "game/mission/clip_size_manager.h"

#include "game/state/game_data.h"

namespace rl {

void clip_size_manager::on_start() {
    const game_data* data = game_data::Instance();
    if (data == nullptr) return;
    set_bullet_active(data->ist_clip_size);
    // Set after the first display, and not updated per shot: with 30 here, 29 and 12 both count as
    // a drop.
    last_time_bullets = data->ist_clip_size;
}

void clip_size_manager::set_bullet_active(int numbers) {
    if (numbers < last_time_bullets) {
        if (Object* anim = fired_bullet_anim.get()) anim->set_active(true);
    }
    for (std::size_t j = 1; j < bullets.size(); ++j) {
        if (Object* icon = bullets[j].get()) icon->set_active(numbers >= static_cast<int>(j));
    }
}

}  // namespace rl
