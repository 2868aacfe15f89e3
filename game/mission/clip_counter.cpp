/*
 * Polls the player's current weapon every frame and passes its round count on only when that count
 * has changed, looking the player up by tag while the reference is empty.
 */
#include "game/mission/clip_counter.h"

#include "game/mission/clip_size_manager.h"
#include "platform/engine/engine.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/weapon_unit.h"

namespace rl {

PlayerVitals* ClipCounter::vitals() {
    if (!player) player = engine().find_with_tag("Player");
    Object* found = player.get();
    return found != nullptr ? found->get_component<PlayerVitals>() : nullptr;
}

void ClipCounter::on_update() {
    clip_size_manager* display = get_component<clip_size_manager>();
    const PlayerVitals* own = vitals();
    const WeaponUnit* weapon = own != nullptr ? own->current_weapon() : nullptr;
    if (display == nullptr || weapon == nullptr) return;
    const int rounds = weapon->ammo < 0 ? weapon->clip_size : weapon->ammo;  // -1: a full clip not yet loaded
    // Without this check a partly used clip would switch the fired-round animation on again every
    // frame.
    if (rounds == shown_) return;
    shown_ = rounds;
    display->set_bullet_active(rounds);
}

}  // namespace rl
