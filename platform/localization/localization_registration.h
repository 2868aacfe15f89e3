#pragma once
namespace rl {
/// The language buttons, known to scene files by name.
void register_localization_types();
}  // namespace rl
