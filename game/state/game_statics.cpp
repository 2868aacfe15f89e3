#include "game/state/game_statics.h"

#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/state/game_data.h"
#include "game/ui_motion/game_manager1.h"

namespace rl {

void reset_game_statics() {
    GameManager::level_no = 1;
    GameManager::weapon_upgrade_no = 0;
    GameManager::soldier_killed = 0;
    GameManager::head_shot_count = 0;
    GameManager::humvee_destroyed = 0;
    GameManager::heli_destroyed = 0;
    GameManager::game_end_bool = false;
    GameManager1::isMusicMute = false;
    GameManager1::isSoundMute = false;
    GameManager1::music_volume = 0.0f;
    GameManager1::sound_volume = 0.0f;
    GameManager1::make_weapon_selection = false;
    InGameGUI::IsGiftShown = false;
    InGameGUI::rate_us_iterator = 1;
    InGameGUI::agent_arrive_or_not = false;
    main_menu_1::mission_no = 0;
    mission_sel_locking::levels_in_mission = 520;
    game_data::SetInstance(nullptr);
}

}  // namespace rl
