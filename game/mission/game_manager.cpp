/*
 * Holds the mission's counters and end state as statics that other classes read directly, and
 * turns a win, a loss or the player's death into one end sequence. Each of those outcomes sets
 * is_game_status first and then goes through call_game_end, which runs its steps once and sends
 * the result to this object after a short delay. CallGameWon and CallGameFail skip that path and
 * tell the InGameGUI on the same object at once.
 */
#include "game/mission/game_manager.h"

#include "game/mission/enemy_wave_system.h"
#include "game/mission/in_game_gui.h"
#include "platform/engine/engine.h"

namespace rl {

void GameManager::reflect(Reflect<GameManager>& r) {
    r.field("game_end_called", &GameManager::game_end_called)
        .field("is_game_status", &GameManager::is_game_status)
        .field("WaveSystem", &GameManager::WaveSystem)
        .method("call_game_end", &GameManager::call_game_end)
        .method("send_msg_for_game_end", &GameManager::send_msg_for_game_end)
        .method("player_dead", &GameManager::player_dead)
        .method("game_lost_called", &GameManager::game_lost_called)
        .method("game_won_called", &GameManager::game_won_called)
        .method("CallGameWon", &GameManager::CallGameWon)
        .method("CallGameFail", &GameManager::CallGameFail);
}

void GameManager::on_create() { game_end_bool = false; }

void GameManager::on_start() {
    heli_destroyed = 0;
    humvee_destroyed = 0;
    soldier_killed = 0;
    head_shot_count = 0;
}

void GameManager::call_game_end() {
    // Later calls stop here, so a win and a death that come close together still give one voice
    // line and one delayed message.
    if (game_end_called) return;
    game_end_called = true;
    invoke("send_msg_for_game_end", 0.4f);
    // The line is chosen now rather than after the delay, so callers must set is_game_status
    // before they call.
    if (Object* voice = engine().find_with_tag("interactive_sound")) {
        voice->send_message(is_game_status ? "play_mission_accomplished" : "play_generic_mission_fail");
    }
}

void GameManager::send_msg_for_game_end() { object().send_message("game_is_ended", is_game_status); }

void GameManager::player_dead() {
    is_game_status = false;
    call_game_end();
}

void GameManager::game_lost_called() {
    is_game_status = false;
    game_end_bool = true;
    call_game_end();
}

void GameManager::game_won_called() {
    game_end_bool = true;
    is_game_status = true;
    call_game_end();
}

void GameManager::CallGameWon() {
    if (InGameGUI* gui = get_component<InGameGUI>()) gui->game_is_ended(true);
}

void GameManager::CallGameFail() {
    if (EnemyWaveSystem* waves = WaveSystem.get()) waves->StopAllEnemies();
    if (InGameGUI* gui = get_component<InGameGUI>()) gui->game_is_ended(false);
}

}  // namespace rl
