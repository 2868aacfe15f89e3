#pragma once
namespace rl {
/// The interface's moving parts, known to scene files by name.
void register_ui_motion_types();
/// Puts this folder's run-long values back at their start values (a new run, or a test).
void reset_ui_motion_statics();
}
