#pragma once
// What a NavMesh holds, for the files of platform/nav only.
#include <cstdint>

#include "platform/nav/detour_handles.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_tile_set.h"

namespace rl {

struct NavMesh::Impl {
    DtNavMeshPtr mesh;
    DtNavMeshQueryPtr query;  // for the mesh's own position queries
    dtQueryFilter filter;     // every walkable polygon
    std::uint64_t source_key = 0;
};

struct NavMeshAccess {
    /// Puts built or loaded tiles together into a mesh.
    static NavMeshResult assemble(const NavTileSet& tiles);
    /// The tiles of a mesh, as serialize() writes them.
    static NavTileSet tiles_of(const NavMesh& mesh);
    static dtNavMesh& detour(const NavMesh& mesh) { return *mesh.impl_->mesh; }
};

/// Detour's nearest-polygon search clamps the box to each tile it touches, so what it finds
/// can lie outside the box; callers check with this.
inline bool inside_box(Vec3 point, Vec3 center, Vec3 half_extents) {
    const Vec3 d = glm::abs(point - center);
    constexpr float slack = 1e-3f;
    return d.x <= half_extents.x + slack && d.y <= half_extents.y + slack && d.z <= half_extents.z + slack;
}

/// Hash of everything that decides what build() makes from this geometry and these settings.
std::uint64_t nav_source_key(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace rl
