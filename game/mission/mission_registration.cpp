/*
 * Hands the mission's component types to the type registry and puts its static counters and flags
 * back to their start values. The two functions share nothing and can be called independently.
 */
#include "game/mission/mission_registration.h"

#include "game/mission/GiftPanelController.h"
#include "game/mission/ScifiCrate.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/bullet_cam.h"
#include "game/mission/camera_control.h"
#include "game/mission/clip_counter.h"
#include "game/mission/clip_size_manager.h"
#include "game/mission/enemy_death_system.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/explosion_effect.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/PlayerSpeedSlider.h"
#include "game/mission/RadarHandler.h"
#include "game/mission/health_bar_controller.h"
#include "game/mission/hit_marker.h"
#include "game/mission/look_at_player.h"
#include "game/mission/radar_screen.h"
#include "game/mission/radial_slider_zoom.h"
#include "game/mission/scope_overlay.h"
#include "game/mission/soldiers_left_counter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/jet_bomb_run.h"
#include "game/mission/jet_fly_over.h"
#include "game/mission/make_cross_hair_red.h"
#include "game/mission/selected_rifle.h"
#include "game/mission/store_item_controller.h"

namespace rl {

void register_mission_types() {
    // Scene files refer to these types by name, so a new mission component has to be added to one
    // of these lists before a scene can use it.
    register_types<GameManager, game_starter, array_start_pos, EnemyWaveSystem, EnemyDeathSystem, InGameGUI, CameraControl, MakeCrossHairRed,
                   store_item_controller, JetFlyOver, GiftPanelController, ScifiCrate, clip_size_manager,
                   health_bar_controller, radial_slider_zoom, PlayerSpeedSlider, look_at_player, RadarHandler,
                   RadarScreen, HitMarker, SoldiersLeftCounter, ScopeOverlay, BulletCam>();
    register_types<SelectedRifle, ClipCounter>();
    register_types<JetBombRun, ExplosionEffect>();
}

// Statics outlive the scene, so without this a second run in the same process would begin with the
// kills, level and flags of the first. A new run-long static needs its start value here too.
// Calling it twice does no harm.
void reset_mission_statics() {
    // Levels count from 1, while the tallies below start from 0.
    GameManager::level_no = 1;
    GameManager::weapon_upgrade_no = 0;
    GameManager::soldier_killed = 0;
    GameManager::head_shot_count = 0;
    GameManager::humvee_destroyed = 0;
    GameManager::heli_destroyed = 0;
    GameManager::game_end_bool = false;
    InGameGUI::IsGiftShown = false;
    InGameGUI::rate_us_iterator = 1;
    InGameGUI::agent_arrive_or_not = false;
}

}  // namespace rl
