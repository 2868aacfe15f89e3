#pragma once
// Makes the game's components known to scene files by name.
namespace rl {
void register_game_types();
}
