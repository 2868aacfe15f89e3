/*
 * Hands the surface and agent component types to the registry in one call.
 */
#include "platform/nav/nav_registration.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_surface.h"

namespace rl {

void register_nav_types() {
    register_types<NavMeshSurface, NavAgent>();
}

}  // namespace rl
