#pragma once
namespace rl {
/// Animators, known to scene files by name.
void register_anim_types();
}
