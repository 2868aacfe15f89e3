#pragma once
// Makes the interface's components known to scene files.
namespace rl {

void register_ui_types();

}  // namespace rl
