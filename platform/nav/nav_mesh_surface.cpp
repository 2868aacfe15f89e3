/*
 * Copies the component's agent and cell sizes into build settings, leaving the rest as
 * NavBuildSettings starts them, and joins or leaves the NavSystem when enabled or disabled.
 */
#include "platform/nav/nav_mesh_surface.h"

#include "platform/engine/engine.h"
#include "platform/nav/nav_system.h"

namespace rl {

NavBuildSettings NavMeshSurface::build_settings() const {
    NavBuildSettings s;
    s.agent_radius = agent_radius;
    s.agent_height = agent_height;
    s.max_climb = max_climb;
    s.max_slope = max_slope;
    s.cell_size = cell_size;
    return s;
}

void NavMeshSurface::on_enable() { engine().system<NavSystem>().add_surface(*this); }

void NavMeshSurface::on_disable() { engine().system<NavSystem>().remove_surface(*this); }

}  // namespace rl
