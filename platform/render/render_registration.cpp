/*
 * Passes the component types for cameras, lights, meshes and terrain to the engine's registration
 * together.
 */
#include "platform/render/render_registration.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain_renderer.h"

namespace rl {

void register_render_types() {
    register_types<Camera, DirectionalLight, MeshRenderer, Terrain>();
}

}  // namespace rl
