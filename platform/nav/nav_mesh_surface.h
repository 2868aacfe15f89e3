#pragma once
// NavMeshSurface component: the scene's navigation mesh, built from the colliders marked
// walkable or obstacle when first needed, and cached in the data folder by its geometry.
#include "platform/engine/reflect.h"
#include "platform/nav/nav_build_settings.h"

namespace rl {

class NavMeshSurface : public Component {
public:
    NavMeshSurface() { skip_frame_hooks(); }

    float agent_radius = 0.4f;
    float agent_height = 1.8f;
    float max_climb = 0.45f;
    float max_slope = 45.0f;
    float cell_size = 0.3f;
    bool use_cache = true;  ///< keep the built mesh in the data folder and reuse it

    void on_enable() override;
    void on_disable() override;
    NavBuildSettings build_settings() const;

    static void reflect(Reflect<NavMeshSurface>& r) {
        r.field("agent_radius", &NavMeshSurface::agent_radius)
            .field("agent_height", &NavMeshSurface::agent_height)
            .field("max_climb", &NavMeshSurface::max_climb)
            .field("max_slope", &NavMeshSurface::max_slope)
            .field("cell_size", &NavMeshSurface::cell_size)
            .field("use_cache", &NavMeshSurface::use_cache);
    }
};

}  // namespace rl
