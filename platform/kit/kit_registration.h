#pragma once
namespace rl {
/// The player's and the soldiers' kit components, known to scene files by name.
void register_kit_types();
}
