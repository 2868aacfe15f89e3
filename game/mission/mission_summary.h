#pragma once
// One line on what happened in a mission, for headless runs and tools.
#include <string>

namespace rl {
class Engine;
/// "frames=600 waves_spawned=1 soldiers_alive=3 soldiers_killed=0 outcome=undecided"
std::string mission_summary(Engine& engine);
}  // namespace rl
