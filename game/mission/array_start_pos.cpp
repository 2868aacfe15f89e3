/*
 * Moves the player to the level's start as the level is created, then waits for spawn_gentle_man.
 * From that call on, each update of an escape mission creates one target at the next listed
 * position, until the wanted number is reached or a position or the template is missing.
 */
#include "game/mission/array_start_pos.h"

#include "game/mission/in_game_gui.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {

void array_start_pos::reflect(Reflect<array_start_pos>& r) {
    r.field("player_start_pos", &array_start_pos::player_start_pos)
        .field("is_escape_mission", &array_start_pos::is_escape_mission)
        .field("gentle_man_pos_escape_mission", &array_start_pos::gentle_man_pos_escape_mission)
        .field("gentleman_prefab", &array_start_pos::gentleman_prefab)
        .field("spwan_gentle_man_escape_mission", &array_start_pos::spwan_gentle_man_escape_mission)
        .field("temp_var", &array_start_pos::temp_var)
        .field("yes_spawn", &array_start_pos::yes_spawn)
        .method("spawn_gentle_man", &array_start_pos::spawn_gentle_man);
}

void array_start_pos::on_create() {
    Object* player = engine().find_with_tag("Player");
    if (player != nullptr && player_start_pos) player->transform().set_position(player_start_pos->transform().position());
}

void array_start_pos::on_update() {
    if (!yes_spawn || !is_escape_mission) return;
    // With 3 wanted, three updates create targets 0, 1 and 2 and the fourth ends the run. temp_var
    // is not reset, so a later spawn_gentle_man call creates no more.
    if (temp_var == spwan_gentle_man_escape_mission) {
        yes_spawn = false;
        return;
    }
    // A negative temp_var turns into a huge index here, so its sign is tested separately below.
    const auto index = static_cast<std::size_t>(temp_var);
    if (temp_var < 0 || index >= gentle_man_pos_escape_mission.size() || !gentleman_prefab ||
        !gentle_man_pos_escape_mission[index]) {
        // The scene lists fewer escape positions than targets: stop instead of reading past the list.
        log::error("array_start_pos on '" + object().path() + "': escape position " + std::to_string(temp_var) +
                   " or the escape target template is missing; no more escape targets are created");
        yes_spawn = false;
        return;
    }
    engine().instantiate(*gentleman_prefab, gentle_man_pos_escape_mission[index]->transform().position(),
                         identity_rotation());
    ++temp_var;
}

// The arrival flag is set in any mission, though targets are created only in escape missions.
void array_start_pos::spawn_gentle_man() {
    yes_spawn = true;
    InGameGUI::agent_arrive_or_not = true;
}

}  // namespace rl
