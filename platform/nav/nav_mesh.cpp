/*
 * Wraps a Detour mesh and its query object behind plain positions. Building and loading both end
 * in assemble, which copies a tile set into Detour's memory and readies the query; tiles_of goes
 * the other way for serialize. Failures travel as text in a NavMeshResult that holds no mesh.
 * Position queries reject non-finite input, then look for a polygon with findNearestPoly, where a
 * zero reference means nothing was found even though the call succeeded.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/nav/nav_mesh_file.h"
#include "platform/nav/nav_mesh_impl.h"
#include "platform/nav/nav_tile_builder.h"

namespace rl {
namespace {

// Size of the node pool of one path search. A search that runs out of nodes ends with a partial
// path towards the goal, so a smaller pool shortens long paths rather than making them fail.
constexpr int kQueryNodes = 2048;
constexpr float kOverPolyReach = 0.05f;  // metres sideways an on-mesh test looks for a polygon

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

NavMeshResult failure(std::string error) {
    NavMeshResult result;
    result.error = std::move(error);
    return result;
}

// Splits the polygon into a fan of triangles from corner 0, which works because Detour polygons
// are convex. A flat 4 by 3 rectangle gives two triangles of 6, so 12. Slopes count at their true
// area, not their footprint.
float polygon_area(const dtMeshTile& tile, const dtPoly& poly) {
    const auto corner = [&](int i) {
        const float* v = &tile.verts[static_cast<std::size_t>(poly.verts[i]) * 3];
        return Vec3(v[0], v[1], v[2]);
    };
    float area = 0.0f;
    for (int i = 2; i < poly.vertCount; ++i)
        area += 0.5f * length(cross(corner(i - 1) - corner(0), corner(i) - corner(0)));
    return area;
}

template <typename F>
void for_each_tile(const dtNavMesh& mesh, F&& visit) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Detour keeps a fixed array of tile slots; a slot without a header holds no tile.
        if (tile != nullptr && tile->header != nullptr) visit(*tile);
    }
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

NavMeshResult NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavTileSetResult built = NavTileBuilder(geometry, settings).run();
    if (!built.error.empty()) return failure(std::move(built.error));
    // The key must be set before assemble, which copies it into the mesh; build_cached later
    // compares it with a fresh hash of the same input.
    built.tiles.source_key = nav_source_key(geometry, settings);
    return NavMeshAccess::assemble(built.tiles);
}

NavMeshResult NavMesh::deserialize(std::span<const std::byte> bytes) {
    NavTileSetResult read = read_nav_mesh_file(bytes);
    if (!read.error.empty()) return failure(std::move(read.error));
    // The source key comes from the file here, since there is no geometry to hash.
    return NavMeshAccess::assemble(read.tiles);
}

std::vector<std::byte> NavMesh::serialize() const { return write_nav_mesh_file(NavMeshAccess::tiles_of(*this)); }

std::uint64_t NavMesh::source_key() const { return impl_->source_key; }

std::optional<Vec3> NavMesh::nearest_point(Vec3 position, Vec3 search_extents) const {
    if (!finite(position) || !finite(search_extents)) return std::nullopt;
    const Vec3 extents = glm::abs(search_extents);
    dtPolyRef ref = 0;
    Vec3 nearest(0.0f);
    const dtStatus status = impl_->query->findNearestPoly(&position.x, &extents.x, &impl_->filter, &ref, &nearest.x);
    // Detour picks candidates by their bounding boxes, so a large polygon that touches the search
    // box can have its nearest point outside it. The last test turns such a point down.
    if (dtStatusFailed(status) || ref == 0 || !inside_box(nearest, position, extents)) return std::nullopt;
    return nearest;
}

// Works in three steps: snap both ends to polygons, find the chain of polygons between them, then
// pull a straight line through that chain to get the corners. Detour's search writes to the
// query's node pool even through a const query, so two calls on one mesh must not run at the same
// time.
std::vector<Vec3> NavMesh::find_path(Vec3 start, Vec3 goal, Vec3 search_extents) const {
    constexpr int kMaxPolys = 256;
    constexpr int kMaxCorners = 64;
    if (!finite(start) || !finite(goal) || !finite(search_extents)) return {};
    const Vec3 extents = glm::abs(search_extents);
    dtPolyRef from = 0, to = 0;
    Vec3 from_point(0.0f), to_point(0.0f);
    const dtNavMeshQuery& query = *impl_->query;
    if (dtStatusFailed(query.findNearestPoly(&start.x, &extents.x, &impl_->filter, &from, &from_point.x)) || from == 0 ||
        dtStatusFailed(query.findNearestPoly(&goal.x, &extents.x, &impl_->filter, &to, &to_point.x)) || to == 0)
        return {};
    // A chain longer than 256 polygons is cut to its first 256. Its last polygon is then not the
    // goal's, so it is handled like a goal that cannot be reached.
    dtPolyRef polys[kMaxPolys];
    int poly_count = 0;
    if (dtStatusFailed(query.findPath(from, to, &from_point.x, &to_point.x, &impl_->filter, polys, &poly_count, kMaxPolys)) ||
        poly_count == 0)
        return {};
    // A partial path ends at the point of its last polygon nearest to the goal.
    if (polys[poly_count - 1] != to &&
        dtStatusFailed(query.closestPointOnPoly(polys[poly_count - 1], &to_point.x, &to_point.x, nullptr)))
        return {};
    float corners[kMaxCorners * 3];
    int corner_count = 0;
    if (dtStatusFailed(query.findStraightPath(&from_point.x, &to_point.x, polys, poly_count, corners, nullptr, nullptr,
                                              &corner_count, kMaxCorners)))
        return {};
    std::vector<Vec3> path;
    for (int i = 0; i < corner_count; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return path;
}

bool NavMesh::is_on_mesh(Vec3 position, float max_vertical_distance) const {
    if (!finite(position) || !std::isfinite(max_vertical_distance) || max_vertical_distance < 0.0f) return false;
    const Vec3 extents(kOverPolyReach, max_vertical_distance, kOverPolyReach);
    dtPolyRef ref = 0;
    Vec3 nearest(0.0f);
    bool over = false;
    const dtStatus status =
        impl_->query->findNearestPoly(&position.x, &extents.x, &impl_->filter, &ref, &nearest.x, &over);
    // The small sideways reach only finds candidates; over demands that x and z lie inside the
    // polygon itself. The height is compared again because the search goes by bounding boxes. With
    // a limit of 0.5 and the mesh at height 2, a position at 2.4 passes and one at 2.6 does not.
    return dtStatusSucceed(status) && ref != 0 && over && std::abs(nearest.y - position.y) <= max_vertical_distance;
}

float NavMesh::walkable_area() const {
    float area = 0.0f;
    for_each_tile(*impl_->mesh, [&](const dtMeshTile& tile) {
        for (int p = 0; p < tile.header->polyCount; ++p)
            if (tile.polys[p].getType() == DT_POLYTYPE_GROUND) area += polygon_area(tile, tile.polys[p]);
    });
    return area;
}

int NavMesh::tile_count() const {
    int count = 0;
    for_each_tile(*impl_->mesh, [&](const dtMeshTile&) { ++count; });
    return count;
}

int NavMesh::polygon_count() const {
    int count = 0;
    // Counts polygons of every type, while walkable_area sums only the ground ones.
    for_each_tile(*impl_->mesh, [&](const dtMeshTile& tile) { count += tile.header->polyCount; });
    return count;
}

NavMeshResult NavMeshAccess::assemble(const NavTileSet& tiles) {
    auto impl = std::make_unique<NavMesh::Impl>();
    impl->source_key = tiles.source_key;
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->mesh || !impl->query) return failure("navigation mesh: out of memory");

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    std::memcpy(params.orig, tiles.origin, sizeof(params.orig));
    params.tileWidth = tiles.tile_width;
    // Tiles are square, so one width serves both directions.
    params.tileHeight = tiles.tile_width;
    // Raises an empty set's zero limits to 1, so that Detour still gets room for one tile and one
    // polygon.
    params.maxTiles = std::max(1, tiles.max_tiles);
    params.maxPolys = std::max(1, tiles.max_polys_per_tile);
    if (dtStatusFailed(impl->mesh->init(&params)))
        return failure("navigation mesh: Detour cannot hold " + std::to_string(params.maxTiles) + " tiles of " +
                       std::to_string(params.maxPolys) + " polygons");
    for (const NavTileData& tile : tiles.tiles) {
        const int size = static_cast<int>(tile.data.size());
        // Detour frees the tile with dtFree under DT_TILE_FREE_DATA, so the bytes need their own
        // dtAlloc block and cannot stay in the vector. Until addTile succeeds the block belongs to
        // this pointer, which frees it on the failure return; releasing it afterwards prevents a
        // double free.
        DtTileDataPtr data(static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM)));
        if (!data) return failure("navigation mesh: out of memory");
        std::memcpy(data.get(), tile.data.data(), tile.data.size());
        if (dtStatusFailed(impl->mesh->addTile(data.get(), size, DT_TILE_FREE_DATA, 0, nullptr)))
            return failure("navigation mesh: Detour rejected tile (" + std::to_string(tile.x) + ", " +
                           std::to_string(tile.y) + ")");
        (void)data.release();  // the mesh frees it now
    }
    // The query keeps a raw pointer to the mesh. Both live in the heap-allocated Impl, so moving a
    // NavMesh leaves that pointer valid.
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes)))
        return failure("navigation mesh: out of memory for queries");
    NavMeshResult result;
    result.mesh.emplace(NavMesh(std::move(impl)));
    return result;
}

// Copies the limits as well as the tiles, so assemble can set up an equal mesh from the result.
// The bytes are copies and stay usable after the mesh is gone.
NavTileSet NavMeshAccess::tiles_of(const NavMesh& mesh) {
    const dtNavMesh& detour = *mesh.impl_->mesh;
    const dtNavMeshParams& params = *detour.getParams();
    NavTileSet set;
    std::memcpy(set.origin, params.orig, sizeof(set.origin));
    set.tile_width = params.tileWidth;
    set.max_tiles = params.maxTiles;
    set.max_polys_per_tile = params.maxPolys;
    set.source_key = mesh.impl_->source_key;
    for_each_tile(detour, [&](const dtMeshTile& tile) {
        if (tile.data == nullptr || tile.dataSize <= 0) return;
        set.tiles.push_back({tile.header->x, tile.header->y, std::vector<unsigned char>(tile.data, tile.data + tile.dataSize)});
    });
    return set;
}

}  // namespace rl
