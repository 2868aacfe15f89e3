// NavMesh's cache of built meshes: a file per geometry and settings, checked before use.
#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "platform/engine/log.h"
#include "platform/nav/fnv1a.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_impl.h"

namespace rl {
namespace {

constexpr std::uint32_t kKeyVersion = 1;  // raise when the builder's output changes for the same input
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

// Reads the whole file; an empty optional when it cannot be read.
std::optional<std::vector<std::byte>> read_file(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileSize) {
        why = ec ? "it cannot be read: " + ec.message() : "it is far too large";
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// Writes next to the target and renames, so a crash never leaves half a cache file behind.
bool write_file(const std::filesystem::path& path, const std::vector<std::byte>& bytes, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            why = "it cannot be written";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        why = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

std::uint64_t nav_source_key(const NavGeometry& geometry, const NavBuildSettings& s) {
    Fnv1a h;
    h.add(kKeyVersion);
    for (const float v : {s.cell_size, s.cell_height, s.agent_height, s.agent_radius, s.max_climb, s.max_slope,
                          s.max_edge_length, s.max_edge_error, s.min_region_area, s.merge_region_area,
                          s.detail_sample_distance, s.detail_max_error})
        h.add(v);
    h.add(s.tile_size);  // build_threads is left out: it never changes the result
    h.add(geometry.vertices.size());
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
    char name[40];
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin",
                  static_cast<unsigned long long>(nav_source_key(geometry, settings)));
    return name;
}

NavMeshResult NavMesh::build_cached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                    const std::filesystem::path& cache_dir) {
    const std::filesystem::path path = cache_dir / cache_file_name(geometry, settings);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string why;
        if (const auto bytes = read_file(path, why)) {
            NavMeshResult loaded = deserialize(*bytes);
            if (loaded && loaded.mesh->source_key() == nav_source_key(geometry, settings)) {
                loaded.loaded_from_cache = true;
                return loaded;
            }
            why = loaded ? "it was made from other geometry" : loaded.error;
        }
        log::warning("Navigation mesh cache " + path.string() + " is unusable (" + why + "); rebuilding it.");
    }
    NavMeshResult built = build(geometry, settings);
    if (!built) return built;
    if (std::string why; !write_file(path, built.mesh->serialize(), why))
        log::warning("Navigation mesh cache " + path.string() + " could not be written (" + why +
                     "); the mesh will be built again next time.");
    return built;
}

}  // namespace rl
