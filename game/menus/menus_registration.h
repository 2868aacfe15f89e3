#pragma once
namespace rl {
/// The menus' components, known to scene files by name.
void register_menus_types();
/// Puts this folder's run-long values back at their start values (a new run, or a test).
void reset_menus_statics();
}
