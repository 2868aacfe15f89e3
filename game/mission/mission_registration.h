#pragma once
namespace rl {
/// The mission's components, known to scene files by name.
void register_mission_types();
/// Puts this folder's run-long values back at their start values (a new run, or a test).
void reset_mission_statics();
}
