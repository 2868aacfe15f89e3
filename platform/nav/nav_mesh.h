#pragma once
// A navigation mesh: the walkable polygons of a map, built in tiles, queried by position.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/nav/nav_build_settings.h"
#include "platform/nav/nav_geometry.h"

namespace rl {

struct NavMeshResult;

/// Built once per scene and read-only afterwards. A moved-from mesh may only be assigned or destroyed.
class NavMesh {
public:
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    /// Builds the mesh from scratch. Fails with a message on bad geometry or settings, or when
    /// nothing in the geometry is walkable.
    static NavMeshResult build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    /// Loads the mesh from a file in `cache_dir` named after a hash of the geometry and the
    /// settings, or builds it and writes that file. A file that is unreadable or damaged is
    /// rebuilt and overwritten; a folder that cannot be written to only costs the cache.
    static NavMeshResult build_cached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                      const std::filesystem::path& cache_dir);
    /// Reads what serialize() wrote; every size, count and checksum is checked first.
    static NavMeshResult deserialize(std::span<const std::byte> bytes);
    std::vector<std::byte> serialize() const;

    /// The name of the cache file that build_cached uses for this geometry and these settings.
    static std::string cache_file_name(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// Hash of the geometry and settings this mesh was built from.
    std::uint64_t source_key() const;

    /// The point on the mesh nearest to `position` within the box of half size `search_extents`.
    std::optional<Vec3> nearest_point(Vec3 position, Vec3 search_extents) const;
    /// The corners of the shortest way over the mesh from `start` to `goal`, each first moved
    /// onto the mesh within the box of half size `search_extents`; the last corner is the goal,
    /// or the nearest point to it that can be reached. Empty when either is off the mesh.
    std::vector<Vec3> find_path(Vec3 start, Vec3 goal, Vec3 search_extents) const;
    /// True when `position` lies over or under the mesh within `max_vertical_distance` metres.
    bool is_on_mesh(Vec3 position, float max_vertical_distance) const;
    /// Sum of the areas of the walkable polygons, m².
    float walkable_area() const;
    int tile_count() const;
    int polygon_count() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;

    friend struct NavMeshAccess;
};

/// A mesh, or why there is none.
struct NavMeshResult {
    std::optional<NavMesh> mesh;
    std::string error;               ///< empty on success
    bool loaded_from_cache = false;  ///< build_cached found a good file and did not build

    explicit operator bool() const { return mesh.has_value(); }
};

}  // namespace rl
