#include "game/ui_motion/ui_motion_registration.h"

#include "game/ui_motion/game_manager1.h"

namespace rl {

void register_ui_motion_types() {
    register_types<GameManager1>();
}

void reset_ui_motion_statics() {
    GameManager1::isMusicMute = false;
    GameManager1::isSoundMute = false;
    GameManager1::music_volume = 0.0f;
    GameManager1::sound_volume = 0.0f;
    GameManager1::make_weapon_selection = false;
}

}  // namespace rl
