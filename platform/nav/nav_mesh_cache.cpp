// NavMesh's cache of built meshes: a file per geometry and settings, checked before use.
#include <cstdio>
#include <system_error>

#include "platform/engine/cache_file.h"
#include "platform/engine/fnv1a.h"
#include "platform/engine/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_impl.h"

namespace rl {
namespace {

// Hashed first, so raising it changes the file names and older files are no longer looked up.
constexpr std::uint32_t kKeyVersion = 1;  // raise when the builder's output changes for the same input

}  // namespace

// The order of the values is part of the key, as is the order of vertices, triangles and boxes.
// Each list's length goes in before its contents, which keeps the border between lists part of the
// hash. A new setting that affects the result must be added here, or stale files would be
// accepted.
std::uint64_t nav_source_key(const NavGeometry& geometry, const NavBuildSettings& s) {
    Fnv1a h;
    h.add(kKeyVersion);
    for (const float v : {s.cell_size, s.cell_height, s.agent_height, s.agent_radius, s.max_climb, s.max_slope,
                          s.max_edge_length, s.max_edge_error, s.min_region_area, s.merge_region_area,
                          s.detail_sample_distance, s.detail_max_error})
        h.add(v);
    h.add(s.tile_size);  // build_threads is left out: it never changes the result
    h.add(geometry.vertices.size());
    // Reads x, y and z as three floats in a row, so Vec3 must stay tightly packed.
    for (const Vec3& v : geometry.vertices) h.add_all(std::span<const float>(&v.x, 3));
    h.add(geometry.indices.size());
    h.add_all(std::span<const std::uint32_t>(geometry.indices));
    h.add(geometry.boxes.size());
    for (const NavBox& b : geometry.boxes)
        for (const float v : {b.center.x, b.center.y, b.center.z, b.half_extents.x, b.half_extents.y, b.half_extents.z,
                              b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w})
            h.add(v);
    return h.value();
}

std::string NavMesh::cache_file_name(const NavGeometry& geometry, const NavBuildSettings& settings) {
    // The name takes 28 characters and a terminator. A key of 255 gives
    // navmesh-00000000000000ff.bin.
    char name[40];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin",
                  static_cast<unsigned long long>(nav_source_key(geometry, settings)));
    return name;
}

NavMeshResult NavMesh::build_cached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                    const std::filesystem::path& cache_dir) {
    const std::filesystem::path path = cache_dir / cache_file_name(geometry, settings);
    std::error_code ec;
    // The error code keeps this from throwing; a failed check counts as no file and leads to a
    // build.
    if (std::filesystem::exists(path, ec)) {
        std::string why;
        if (const auto bytes = read_cache_file(path, why)) {
            NavMeshResult loaded = deserialize(*bytes);
            // The name alone does not prove the contents: a renamed file can be intact yet hold
            // another map, so the key stored inside must match too.
            if (loaded && loaded.mesh->source_key() == nav_source_key(geometry, settings)) {
                loaded.loaded_from_cache = true;
                return loaded;
            }
            why = loaded ? "it was made from other geometry" : loaded.error;
        }
        log::warning("Navigation mesh cache " + path.string() + " is unusable (" + why + "); rebuilding it.");
    }
    NavMeshResult built = build(geometry, settings);
    // Returns before the write, so a failed build leaves no file and is tried again on the next
    // call.
    if (!built) return built;
    if (std::string why; !write_cache_file(path, built.mesh->serialize(), why))
        log::warning("Navigation mesh cache " + path.string() + " could not be written (" + why +
                     "); the mesh will be built again next time.");
    return built;
}

}  // namespace rl
