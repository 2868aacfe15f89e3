#pragma once
namespace rl {
/// The game's stored state, known to scene files by name.
void register_state_types();
/// Puts this folder's run-long values back at their start values (a new run, or a test).
void reset_state_statics();
}
