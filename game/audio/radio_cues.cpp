/*
 * Watches the mission's counters and sends messages naming the radio lines to play. Each update
 * compares the counters with those of the frame before, stores the new values and picks one
 * message. Once the mission is decided, ended_ stops further lines.
 */
#include "game/audio/radio_cues.h"

#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "platform/engine/object.h"

namespace rl {

EnemyWaveSystem* RadioCues::waves() const {
    const Object* holder = wave_system.get();
    return holder != nullptr ? holder->get_component<EnemyWaveSystem>() : nullptr;
}

const InGameGUI* RadioCues::mission() const {
    const EnemyWaveSystem* system = waves();
    const GameManager* manager = system != nullptr ? system->GameManagerScript.get() : nullptr;
    return manager != nullptr ? manager->get_component<InGameGUI>() : nullptr;
}

void RadioCues::take_counts() {
    kills_ = GameManager::soldier_killed;
    head_shots_ = GameManager::head_shot_count;
    if (const EnemyWaveSystem* system = waves()) waves_ = system->WaveSpawned;
}

// Counts reached before the start become the baseline, so they are not announced on the first
// update.
void RadioCues::on_start() { take_counts(); }

// One line per frame at most, the most telling first. The last soldier's fall is the win's
// line, not a kill's; a lost mission has its line from the mission manager.
void RadioCues::on_update() {
    const EnemyWaveSystem* system = waves();
    const bool killed = GameManager::soldier_killed > kills_;
    const bool head_shot = GameManager::head_shot_count > head_shots_;
    // The first wave passes unannounced: going from 0 to 1 fails the last test, going from 1 to 2
    // passes it.
    const bool new_wave = system != nullptr && system->WaveSpawned > waves_ && waves_ > 0;
    const int left = system != nullptr ? system->TotalEnemiesSpawned : 0;
    // Must follow the comparisons above, which need the old counts.
    take_counts();
    if (ended_) return;
    const InGameGUI* gui = mission();
    if (GameManager::game_end_bool || (gui != nullptr && gui->decided())) {
        ended_ = true;
        if (gui != nullptr && gui->won() && !GameManager::game_end_bool) send_message("play_mission_accomplished");
        return;
    }
    if (new_wave) {
        send_message("play_wave_sound");
    } else if (head_shot) {
        // With three enemies left, a head shot gets this line and not the count.
        send_message("play_head_shot");
    } else if (killed && left > 0 && left <= countdown_from) {
        send_message("play_mans_left", left);
    } else if (killed) {
        send_message("play_enemy_die_sound");
    }
}

}  // namespace rl
