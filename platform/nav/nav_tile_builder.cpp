/*
 * Turns walkable triangles and solid boxes into Detour tiles by way of Recast. run() drives it:
 * validate the input, derive the shared configuration, check the map's limits, sort the geometry
 * by tile, build the tiles on several threads and collect them. The threads only read the shared
 * members and write to separate output slots, so all preparation has to be finished before they
 * start. Errors travel back as text, with an empty string for success.
 */
#include "platform/nav/nav_tile_builder.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include <DetourNavMeshBuilder.h>

namespace rl {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Recast reads the vertices as a float array");

// Must not exceed DT_VERTS_PER_POLYGON, the fixed size of a Detour polygon's corner arrays.
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the first fault, or an empty string. Cell sizes are checked first because later tests
// divide by them.
std::string settings_error(const NavBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    const auto non_negative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(s.cell_size) || !positive(s.cell_height)) return "cell_size and cell_height must be > 0";
    // Recast needs a walkable height of at least three voxels.
    if (!positive(s.agent_height) || s.agent_height < 3.0f * s.cell_height)
        return "agent_height must be at least three times cell_height";
    if (!non_negative(s.agent_radius) || !non_negative(s.max_climb)) return "agent_radius and max_climb must be >= 0";
    if (!std::isfinite(s.max_slope) || s.max_slope < 0.0f || s.max_slope >= 90.0f)
        return "max_slope must be in [0, 90) degrees";
    if (s.tile_size < 16 || s.tile_size > 1024) return "tile_size must be in [16, 1024] voxels";
    if (!non_negative(s.max_edge_length) || !non_negative(s.max_edge_error) || !non_negative(s.min_region_area) ||
        !non_negative(s.merge_region_area) || !std::isfinite(s.detail_sample_distance) ||
        !non_negative(s.detail_max_error))
        return "edge, region and detail settings must be finite and >= 0";
    if (s.build_threads < 0) return "build_threads must be >= 0";
    // Recast counts these in voxels, as ints.
    if (s.agent_height / s.cell_height > 1000.0f || s.max_climb / s.cell_height > 1000.0f ||
        s.agent_radius / s.cell_size > 1000.0f)
        return "agent_height, max_climb and agent_radius must each be under 1000 voxels";
    // prepare() turns areas into int voxel counts. The limit of 1e9 stays below the largest int,
    // about 2.1e9, so those casts are in range.
    const float voxel_area = s.cell_size * s.cell_size;
    if (s.max_edge_length / s.cell_size > 1e6f || s.min_region_area / voxel_area > 1e9f ||
        s.merge_region_area / voxel_area > 1e9f || s.max_edge_error > 1e6f || s.detail_sample_distance > 1e6f ||
        s.detail_max_error > 1e6f)
        return "edge, region and detail settings are far too large";
    return {};
}

// The rotation must be of unit length because vertical_extent() inverts it with the conjugate,
// which is the inverse only then. Half extents of zero are accepted.
std::string box_error(const NavBox& box, std::size_t index) {
    const bool rotation_ok = std::isfinite(box.rotation.x) && std::isfinite(box.rotation.y) &&
                             std::isfinite(box.rotation.z) && std::isfinite(box.rotation.w) &&
                             std::abs(glm::length(box.rotation) - 1.0f) < 1e-3f;
    if (finite(box.center) && finite(box.half_extents) && rotation_ok && box.half_extents.x >= 0.0f &&
        box.half_extents.y >= 0.0f && box.half_extents.z >= 0.0f)
        return {};
    return "box " + std::to_string(index) + " needs a finite centre, half extents >= 0 and a unit rotation";
}

// World-space bounds of a rotated box.
void box_bounds(const NavBox& box, Vec3& lo, Vec3& hi) {
    // The columns are the box's axes in world space, and adding their absolute parts gives the
    // furthest reach each way. Half extents (2, 1, 1) turned 90 degrees about y reach 1 along x
    // and 2 along z.
    const glm::mat3 r = glm::mat3_cast(box.rotation);
    const Vec3 reach = glm::abs(r[0]) * box.half_extents.x + glm::abs(r[1]) * box.half_extents.y +
                       glm::abs(r[2]) * box.half_extents.z;
    lo = box.center - reach;
    hi = box.center + reach;
}

// Where the vertical line through (x, z) is inside the box, as world heights; false if it misses.
bool vertical_extent(const NavBox& box, float x, float z, float& y_min, float& y_max) {
    // Turning the line into the box's own frame makes the sides axis-aligned, so each axis can cut
    // the line against one pair of faces. The line starts at world height 0 and runs along kUp, so
    // its parameter t is a world height.
    const Quat inverse = glm::conjugate(box.rotation);
    const Vec3 origin = inverse * (Vec3(x, 0.0f, z) - box.center);
    const Vec3 direction = inverse * kUp;
    float t_min = -std::numeric_limits<float>::max();
    float t_max = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float h = box.half_extents[axis];
        // The line runs alongside this pair of faces, and dividing would blow up. It is either
        // between them at every height or misses the box.
        if (std::abs(direction[axis]) < 1e-6f) {
            if (std::abs(origin[axis]) > h) return false;
            continue;
        }
        float t0 = (-h - origin[axis]) / direction[axis];
        float t1 = (h - origin[axis]) / direction[axis];
        // When the direction is negative on this axis, the line meets the far face first.
        if (t0 > t1) std::swap(t0, t1);
        t_min = std::max(t_min, t0);
        t_max = std::min(t_max, t1);
    }
    y_min = t_min;
    y_max = t_max;
    // The range is empty if the line leaves one pair of faces before it enters another. An
    // unrotated box with centre height 2 and half height 1 gives 1 to 3.
    return t_min <= t_max;
}

}  // namespace

NavTileBuilder::NavTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings)
    : geometry_(geometry), settings_(settings) {}

// Runs before everything else, since the later steps index and cast without checking again.
// Returns the first fault, or an empty string.
std::string NavTileBuilder::validate() const {
    if (const std::string e = settings_error(settings_); !e.empty()) return "bad build settings: " + e;
    const NavGeometry& g = geometry_;
    // Having an index, together with the range check on indices below, means there is at least one
    // vertex, so later code can take the address of vertices[0].
    if (g.indices.empty()) return "the geometry has no triangles; give it the walkable ground";
    if (g.indices.size() % 3 != 0)
        return "the geometry has " + std::to_string(g.indices.size()) + " indices, not a multiple of 3";
    // Recast takes its counts and indices as ints.
    if (g.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        g.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return "the geometry is too large";
    for (std::size_t i = 0; i < g.indices.size(); ++i)
        if (g.indices[i] >= g.vertices.size())
            return "geometry index " + std::to_string(i) + " is " + std::to_string(g.indices[i]) + " but there are only " +
                   std::to_string(g.vertices.size()) + " vertices";
    for (std::size_t i = 0; i < g.vertices.size(); ++i)
        if (!finite(g.vertices[i])) return "geometry vertex " + std::to_string(i) + " is not a finite number";
    for (std::size_t i = 0; i < g.boxes.size(); ++i)
        if (const std::string e = box_error(g.boxes[i], i); !e.empty()) return e;
    return {};
}

// Derives what all tiles share: bounds, voxel configuration, tile counts and the walkable mark of
// each triangle. Needs input that validate() has accepted.
void NavTileBuilder::prepare() {
    const NavBuildSettings& s = settings_;
    // Only the triangles' vertices set the bounds; boxes do not widen the map.
    rcCalcBounds(&geometry_.vertices[0].x, static_cast<int>(geometry_.vertices.size()), bmin_, bmax_);
    // Recast lifts a surface to the top of its voxel, up to a voxel above where it is. Voxels
    // that start just under the lowest point put the ground, and whatever stands a whole number
    // of voxels above it, where they really are.
    bmin_[1] -= 0.99f * s.cell_height;
    config_ = rcConfig{};
    config_.cs = s.cell_size;
    config_.ch = s.cell_height;
    config_.walkableSlopeAngle = s.max_slope;
    // Height and radius round up and the climb rounds down, so rounding never lets an agent
    // through where its real size would not go. A radius of 0.4 with 0.3 cells is 1.33 voxels and
    // becomes 2.
    config_.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    config_.walkableClimb = static_cast<int>(std::floor(s.max_climb / s.cell_height));
    config_.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    config_.maxEdgeLen = static_cast<int>(s.max_edge_length / s.cell_size);
    config_.maxSimplificationError = s.max_edge_error;
    // Square metres become a number of voxels, with the fraction cut off: 1 square metre of 0.3 m
    // cells is 11.1, so 11.
    config_.minRegionArea = static_cast<int>(s.min_region_area / (s.cell_size * s.cell_size));
    config_.mergeRegionArea = static_cast<int>(s.merge_region_area / (s.cell_size * s.cell_size));
    config_.maxVertsPerPoly = kMaxVertsPerPoly;
    config_.tileSize = s.tile_size;
    config_.borderSize = config_.walkableRadius + 3;  // voxels beyond the tile so its edges match its neighbours'
    // The border lies on both sides: a tile of 64 voxels with a radius of 2 has a border of 5 and
    // a field 74 wide.
    config_.width = config_.tileSize + 2 * config_.borderSize;
    config_.height = config_.width;
    // Zero turns height sampling off; Recast takes either that or a distance of at least 0.9
    // cells.
    config_.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.0f : s.cell_size * s.detail_sample_distance;
    config_.detailSampleMaxError = s.cell_height * s.detail_max_error;

    // In doubles, so that an absurdly large map is refused rather than overflowing.
    const auto tiles_along = [&](int axis) {
        // Rounds to the nearest whole cell, then up to whole tiles: 50 m at 0.3 m is 167 cells, or
        // 3 tiles of 64. The clamp comes before the cast and allows one more than kNavMaxTiles, so
        // that limits_error() still sees a map that is too long.
        const double cells = std::floor((bmax_[axis] - bmin_[axis]) / s.cell_size + 0.5);
        return static_cast<int>(std::clamp(std::ceil(cells / s.tile_size), 1.0, kNavMaxTiles + 1.0));
    };
    tiles_x_ = tiles_along(0);
    tiles_z_ = tiles_along(2);

    triangles_.assign(geometry_.indices.begin(), geometry_.indices.end());
    const int triangle_count = static_cast<int>(triangles_.size() / 3);
    // Everything starts as not walkable, and Recast then marks just the triangles whose slope is
    // within the limit.
    areas_.assign(static_cast<std::size_t>(triangle_count), RC_NULL_AREA);
    RecastContext context;
    rcMarkWalkableTriangles(&context, s.max_slope, &geometry_.vertices[0].x, static_cast<int>(geometry_.vertices.size()),
                            triangles_.data(), triangle_count, areas_.data());
}

// Lists for each tile the triangles and boxes whose bounds touch it or its border. An item near an
// edge goes to several tiles, because each tile is built without looking at its neighbours.
// limits_error() must have passed, as the tile count is an int product here.
void NavTileBuilder::bin_by_tile() {
    const float tile_width = static_cast<float>(config_.tileSize) * config_.cs;
    const float pad = static_cast<float>(config_.borderSize) * config_.cs;
    const auto add = [&](std::vector<std::vector<int>>& bins, int item, Vec3 lo, Vec3 hi) {
        // A tile reaches one pad beyond its edges, so the first tile is found from the low end
        // less the pad, and the last from the high end plus it. With a width of 20 and a pad of 2,
        // an item from 21 to 25 goes to tiles 0 and 1. The clamp puts items beyond the map in its
        // outermost tiles.
        const auto first = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin - pad) / tile_width)), 0, count - 1);
        };
        const auto last = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin + pad) / tile_width)), 0, count - 1);
        };
        // Bins are stored row by row along x; build_tiles() and collect() take the same index
        // apart again.
        for (int tz = first(lo.z, bmin_[2], tiles_z_); tz <= last(hi.z, bmin_[2], tiles_z_); ++tz)
            for (int tx = first(lo.x, bmin_[0], tiles_x_); tx <= last(hi.x, bmin_[0], tiles_x_); ++tx)
                bins[static_cast<std::size_t>(tz * tiles_x_ + tx)].push_back(item);
    };
    const auto tiles = static_cast<std::size_t>(tiles_x_ * tiles_z_);
    tile_triangles_.assign(tiles, {});
    tile_boxes_.assign(tiles, {});
    const auto& v = geometry_.vertices;
    for (std::size_t t = 0; t < triangles_.size() / 3; ++t) {
        const Vec3 a = v[static_cast<std::size_t>(triangles_[3 * t])];
        const Vec3 b = v[static_cast<std::size_t>(triangles_[3 * t + 1])];
        const Vec3 c = v[static_cast<std::size_t>(triangles_[3 * t + 2])];
        add(tile_triangles_, static_cast<int>(t), glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
    }
    for (std::size_t i = 0; i < geometry_.boxes.size(); ++i) {
        Vec3 lo;
        Vec3 hi;
        box_bounds(geometry_.boxes[i], lo, hi);
        add(tile_boxes_, static_cast<int>(i), lo, hi);
    }
}

// Works on the bounds and tile counts from prepare(), and has to pass before anything is allocated
// per tile.
std::string NavTileBuilder::limits_error() const {
    // Recast stores span heights in a few bits, so the whole map must be lower than
    // RC_SPAN_MAX_HEIGHT voxels.
    if ((bmax_[1] - bmin_[1]) / config_.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return "the geometry is " + std::to_string(bmax_[1] - bmin_[1]) +
               " m high; raise cell_height or leave out geometry far above or below the ground";
    // Multiplied in 64 bits, since each side can be just over kNavMaxTiles and the product might
    // not fit an int.
    if (std::int64_t{tiles_x_} * tiles_z_ > kNavMaxTiles)
        return "the map needs " + std::to_string(tiles_x_) + " x " + std::to_string(tiles_z_) + " tiles (at most " +
               std::to_string(kNavMaxTiles) + "); raise tile_size or cell_size";
    return {};
}

// Each stage runs only if the ones before it gave no error. After a late failure the result can
// still hold some tiles, so callers must go by the error.
NavTileSetResult NavTileBuilder::run() {
    NavTileSetResult result;
    std::string error = validate();
    if (error.empty()) {
        prepare();
        error = limits_error();
    }
    if (error.empty()) {
        bin_by_tile();
        std::vector<TileOutput> outputs(static_cast<std::size_t>(tiles_x_ * tiles_z_));
        // hardware_concurrency() may return 0 when the number is unknown, so at least one thread
        // is asked for.
        const int threads = settings_.build_threads > 0
                                ? settings_.build_threads
                                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        // More threads than tiles would have nothing to do.
        build_tiles(outputs, std::clamp(threads, 1, tiles_x_ * tiles_z_));
        error = collect(outputs, result.tiles);
    }
    if (!error.empty()) result.error = "navigation mesh: " + error;
    return result;
}

// Goes through the outputs by tile index, so neither the order of the tiles nor the error reported
// depends on which thread finished first.
std::string NavTileBuilder::collect(std::vector<TileOutput>& outputs, NavTileSet& set) const {
    rcVcopy(set.origin, bmin_);
    set.tile_width = static_cast<float>(config_.tileSize) * config_.cs;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        TileOutput& out = outputs[i];
        if (!out.error.empty()) return out.error;
        // No data and no error means that the tile has nothing walkable, so it is left out.
        if (out.data.empty()) continue;
        set.max_polys_per_tile = std::max(set.max_polys_per_tile, out.polygons);
        // Takes the row-by-row index apart: with 3 tiles along x, index 7 is column 1 of row 2.
        set.tiles.push_back({static_cast<int>(i) % tiles_x_, static_cast<int>(i) / tiles_x_, std::move(out.data)});
    }
    set.max_tiles = static_cast<int>(set.tiles.size());
    if (set.tiles.empty())
        return "nothing in the geometry is walkable (is the ground facing up, and wider than the agent?)";
    // A polygon reference packs the tile number and the polygon number into kNavRefBits bits, so
    // many tiles leave room for fewer polygons in each.
    if (nav_bits_for(set.max_tiles) + nav_bits_for(set.max_polys_per_tile) > kNavRefBits)
        return std::to_string(set.max_tiles) + " tiles of up to " + std::to_string(set.max_polys_per_tile) +
               " polygons do not fit one mesh; raise cell_size";
    return {};
}

void NavTileBuilder::build_tiles(std::vector<TileOutput>& outputs, int threads) const {
    // Hands out the tile numbers. Each increment gives a different one, so no two threads write to
    // the same output and no lock is needed.
    std::atomic<int> next{0};
    const auto work = [&] {
        // One context for each thread, since it keeps the last error message.
        RecastContext context;
        for (int i = next++; i < static_cast<int>(outputs.size()); i = next++)
            build_tile(i % tiles_x_, i / tiles_x_, context, outputs[static_cast<std::size_t>(i)]);
    };
    // Declared after the counter and the lambda, so it is destroyed first: the jthreads join
    // there, before what they refer to goes away, and all outputs are complete on return.
    std::vector<std::jthread> workers;
    // Starts at 1 because the calling thread works as well.
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
}

rcConfig NavTileBuilder::tile_config(int tx, int tz) const {
    rcConfig cfg = config_;
    const float tile_width = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The box is widened by the border on both sides. With 64 voxels of 0.3 m and a border of 5,
    // tile 1 runs from 19.2 - 1.5 = 17.7 to 38.4 + 1.5 = 39.9 metres from the map's corner, which
    // is 74 voxels.
    cfg.bmin[0] = bmin_[0] + static_cast<float>(tx) * tile_width - pad;
    // Heights are those of the whole map, so voxel levels agree between neighbouring tiles.
    cfg.bmin[1] = bmin_[1];
    cfg.bmin[2] = bmin_[2] + static_cast<float>(tz) * tile_width - pad;
    cfg.bmax[0] = bmin_[0] + static_cast<float>(tx + 1) * tile_width + pad;
    cfg.bmax[1] = bmax_[1];
    cfg.bmax[2] = bmin_[2] + static_cast<float>(tz + 1) * tile_width + pad;
    return cfg;
}

// Takes one tile from voxels to Detour data. It leaves the output empty when there is nothing to
// walk on, and sets its error when a step fails.
void NavTileBuilder::build_tile(int tx, int tz, RecastContext& context, TileOutput& out) const {
    const int tile = tz * tiles_x_ + tx;
    // Boxes add only unwalkable spans, so a tile without triangles has no ground.
    if (tile_triangles_[static_cast<std::size_t>(tile)].empty()) return;
    const rcConfig cfg = tile_config(tx, tz);
    const std::string where = "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): ";
    RcHeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = where + "out of memory for the heightfield";
        return;
    }
    // The surfaces go in before the boxes, as fill_boxes() merges with the spans already there.
    if (!rasterize(tile, context, *solid) || !fill_boxes(tile, context, *solid)) {
        out.error = where + "rasterising failed: " + context.last_error();
        return;
    }
    PolyMeshes meshes;
    if (std::string e = build_polygons(context, cfg, *solid, meshes); !e.empty()) {
        out.error = where + e;
        return;
    }
    if (!meshes.mesh || meshes.mesh->npolys == 0) return;  // nothing walkable here
    if (std::string e = make_tile_data(cfg, meshes, tx, tz, out); !e.empty()) out.error = where + e;
}

// Gathers the tile's triangles with their walkable marks. Only indices are copied; they still
// point into the full vertex array, which is passed whole.
bool NavTileBuilder::rasterize(int tile, RecastContext& context, rcHeightfield& solid) const {
    const std::vector<int>& list = tile_triangles_[static_cast<std::size_t>(tile)];
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(list.size() * 3);
    areas.reserve(list.size());
    for (const int t : list) {
        tris.insert(tris.end(), triangles_.begin() + 3 * t, triangles_.begin() + 3 * t + 3);
        areas.push_back(areas_[static_cast<std::size_t>(t)]);
    }
    return rcRasterizeTriangles(&context, &geometry_.vertices[0].x, static_cast<int>(geometry_.vertices.size()),
                                tris.data(), areas.data(), static_cast<int>(list.size()), solid, config_.walkableClimb);
}

// Fills each box's inside with one solid span per column, after the surfaces are in: the
// ground it stands on merges into that span and only its top, if walkable, stays walkable.
bool NavTileBuilder::fill_boxes(int tile, RecastContext& context, rcHeightfield& solid) const {
    const float inverse_ch = 1.0f / solid.ch;
    for (const int b : tile_boxes_[static_cast<std::size_t>(tile)]) {
        const NavBox& box = geometry_.boxes[static_cast<std::size_t>(b)];
        Vec3 lo;
        Vec3 hi;
        box_bounds(box, lo, hi);
        // The box's bounds become a range of columns, cut to the field. If they lie outside it,
        // the range is empty and the loops do not run.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - solid.bmin[0]) / solid.cs)));
        const int x1 = std::min(solid.width - 1, static_cast<int>(std::floor((hi.x - solid.bmin[0]) / solid.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - solid.bmin[2]) / solid.cs)));
        const int z1 = std::min(solid.height - 1, static_cast<int>(std::floor((hi.z - solid.bmin[2]) / solid.cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                float y_min = 0.0f;
                float y_max = 0.0f;
                // Each column is tested along the line through its centre.
                const float cx = solid.bmin[0] + (static_cast<float>(x) + 0.5f) * solid.cs;
                const float cz = solid.bmin[2] + (static_cast<float>(z) + 0.5f) * solid.cs;
                if (!vertical_extent(box, cx, cz, y_min, y_max)) continue;
                // Skipped here because the clamps below would otherwise press a box far above or
                // below the map into its edge voxels.
                if (y_max < solid.bmin[1] || y_min > solid.bmax[1]) continue;
                // Rounds outwards and keeps at least one voxel of thickness. With 0.2 m voxels, a
                // box from 0.5 to 1.1 m above the bottom fills levels 2 to 6.
                const int low = std::clamp(static_cast<int>(std::floor((y_min - solid.bmin[1]) * inverse_ch)), 0,
                                           RC_SPAN_MAX_HEIGHT - 1);
                const int high = std::clamp(static_cast<int>(std::ceil((y_max - solid.bmin[1]) * inverse_ch)), low + 1,
                                            RC_SPAN_MAX_HEIGHT);
                // The span is added as unwalkable. Where its top is within walkableClimb of a span
                // it merges with, Recast keeps the higher area id, so a walkable top surface keeps
                // its mark.
                if (!rcAddSpan(&context, solid, x, z, static_cast<unsigned short>(low),
                               static_cast<unsigned short>(high), RC_NULL_AREA, config_.walkableClimb))
                    return false;
            }
        }
    }
    return true;
}

// Runs Recast's stages from solid voxels to polygons, each using the one before. Any failure
// returns text with the context's last error.
std::string NavTileBuilder::build_polygons(RecastContext& context, const rcConfig& cfg, rcHeightfield& solid,
                                           PolyMeshes& out) const {
    // This filter makes low steps walkable and the next two only take walkable spans away, so it
    // comes first; otherwise it could bring back what they had removed.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, solid);

    RcCompactHeightfieldPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, solid, *compact))
        return "compacting the heightfield failed: " + context.last_error();
    // Shrinks the ground by the agent's radius before regions are formed, so the finished polygons
    // are where an agent's centre may be.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact))
        return "eroding by the agent radius failed: " + context.last_error();
    // The regions are grown from the distance field, so it has to exist first.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return "building regions failed: " + context.last_error();

    RcContourSetPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return "tracing contours failed: " + context.last_error();
    // No contours is not an error: the mesh stays null, and build_tile() takes that as nothing
    // walkable.
    if (contours->nconts == 0) return {};

    out.mesh.reset(rcAllocPolyMesh());
    if (!out.mesh || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *out.mesh))
        return "building polygons failed: " + context.last_error();
    // The polygons alone are too coarse in height; the detail mesh adds triangles that follow the
    // ground.
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail ||
        !rcBuildPolyMeshDetail(&context, *out.mesh, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail))
        return "building the height detail failed: " + context.last_error();
    return {};
}

std::string NavTileBuilder::make_tile_data(const rcConfig& cfg, PolyMeshes& meshes, int tx, int tz,
                                           TileOutput& out) const {
    rcPolyMesh& mesh = *meshes.mesh;
    const rcPolyMeshDetail& detail = *meshes.detail;
    // Vertex indices are 16 bits wide, and 0xffff is the mark for no vertex.
    if (mesh.nverts >= 0xffff) return "too many vertices in one tile; lower tile_size";
    for (int i = 0; i < mesh.npolys; ++i) {
        mesh.flags[i] = kWalkFlag;  // Detour's default filter skips polygons without flags
        mesh.areas[i] = 0;
    }
    dtNavMeshCreateParams params;
    // The fields not set below stay zero, which leaves the tile without off-mesh connections, as
    // counts_sane() in the file reader demands.
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in metres, unlike the voxel counts of the same quantities in cfg.
    params.walkableHeight = settings_.agent_height;
    params.walkableRadius = settings_.agent_radius;
    params.walkableClimb = settings_.max_climb;
    params.tileX = tx;
    // Detour calls the second tile axis y, but it runs along the world's z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off the mesh's bounds, so neighbouring tiles meet at
    // their edges instead of overlapping.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) return "making the Detour tile failed";
    // Takes ownership of Detour's buffer, so it is freed on return once the bytes have been copied
    // out.
    const DtTileDataPtr data(raw);
    out.data.assign(raw, raw + size);
    out.polygons = mesh.npolys;
    return {};
}

}  // namespace rl
