#pragma once
namespace rl {
/// Cameras, lights, meshes and terrain, known to scene files by name.
void register_render_types();
}
