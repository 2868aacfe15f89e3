#pragma once
namespace rl {
/// Colliders and rigid bodies, known to scene files by name.
void register_physics_types();
}
