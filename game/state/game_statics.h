#pragma once
// The values kept for the whole run, back at their start values (a new run, or a test).
namespace rl {
void reset_game_statics();
}
