/*
 * Builds one line of figures from the scene's objects, the mission's static counters and the
 * stored preferences. The scene is searched afresh on each call, so nothing is kept between calls.
 * A missing vitals, wave or interface object gives 0, "undecided" or "none" instead of a failure.
 */
#include "game/mission/mission_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/soldier/ai.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/player_vitals.h"
#include "platform/prefs/prefs.h"

namespace rl {

std::string mission_summary(Engine& engine) {
    int alive = 0;
    for (AI* ai : engine.find_objects_of_type<AI>()) {
        const CharacterHealth* health = ai->get_component<CharacterHealth>();
        // The health test leaves out a soldier who is dead but still found by the search; one
        // without a health component counts as alive.
        if (health == nullptr || !health->dead()) ++alive;
    }
    // The dead keep their counts: their objects stay, with the behaviour disabled.
    int shots_at_player = 0;
    int hits_taken = 0;
    // Passing true brings in the disabled behaviours as well, so the totals do not shrink as
    // soldiers die.
    for (const AI* ai : engine.find_objects_of_type<AI>(true)) {
        shots_at_player += ai->shots_at_player();
        hits_taken += ai->hits_on_player();
    }
    const PlayerVitals* vitals = engine.find_object_of_type<PlayerVitals>(true);
    // Negative hit points are raised to 0 before rounding: -12.5 prints as 0, and 99.6 as 100.
    const int player_hp = vitals ? static_cast<int>(std::lround(std::max(0.0f, vitals->hit_points))) : 0;
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.1f", engine.time().time());
    const EnemyWaveSystem* waves = engine.find_object_of_type<EnemyWaveSystem>();
    const InGameGUI* gui = engine.find_object_of_type<InGameGUI>();
    // won() is consulted only after decided() holds, so an unfinished mission is not reported as
    // lost.
    const char* outcome = gui == nullptr || !gui->decided() ? "undecided" : gui->won() ? "won" : "lost";
    // Success is tested first and is the one reported if both panels show. A panel under an
    // inactive parent does not count as showing.
    const char* panel = gui == nullptr                                        ? "none"
                        : gui->level_success_panel && gui->level_success_panel->active_in_hierarchy() ? "success"
                        : gui->level_fail_panel && gui->level_fail_panel->active_in_hierarchy()       ? "fail"
                                                                                                      : "none";
    const int levels_unlocked = engine.service<Prefs>().get_int(keys::kLevelsUnlocked, 1);
    // coins prints 0 unless Mode is 2, whatever total_coins holds.
    return "summary: frames=" + std::to_string(engine.time().frame_count()) +
           " level=" + std::to_string(GameManager::level_no) +
           " waves_spawned=" + std::to_string(waves ? waves->WaveSpawned : 0) +
           " soldiers_alive=" + std::to_string(alive) +
           " soldiers_killed=" + std::to_string(GameManager::soldier_killed) + " outcome=" + outcome +
           " shots_at_player=" + std::to_string(shots_at_player) + " hits_taken=" + std::to_string(hits_taken) +
           " player_hp=" + std::to_string(player_hp) + " seconds=" + seconds +
           " head_shots=" + std::to_string(GameManager::head_shot_count) +
           " coins=" + std::to_string(gui != nullptr && gui->Mode == 2 ? gui->total_coins : 0) +
           " levels_unlocked=" + std::to_string(levels_unlocked) + " panel=" + panel;
}

}  // namespace rl
