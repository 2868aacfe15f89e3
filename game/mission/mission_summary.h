#pragma once
// One line on what happened in a mission, for headless runs and tools.
#include <string>

namespace rl {
class Engine;
/// "summary: frames=600 level=1 waves_spawned=1 soldiers_alive=3 soldiers_killed=0 outcome=undecided
/// shots_at_player=0 hits_taken=0 player_hp=100 seconds=10.0 head_shots=0 coins=0 levels_unlocked=1 panel=none"
/// (one line; seconds of game time; coins of the mission once its end panel is due; panel: the
/// end panel showing, success, fail or none)
std::string mission_summary(Engine& engine);
}  // namespace rl
