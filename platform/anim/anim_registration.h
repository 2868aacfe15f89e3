#pragma once
namespace rl {
/// Animators and clip animations, known to scene files by name.
void register_anim_types();
}
