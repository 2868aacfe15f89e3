/*
 * Bakes a height grid into coloured triangle meshes, either as one piece or cut into chunks with
 * several levels of detail. Both builders first compute occlusion for the whole grid, then hand
 * rectangles of samples to the same region builder, which mixes slope colour with occlusion for
 * each vertex. Since colours and normals come from the full grid and not from the piece, chunks
 * match along the samples they share. An inconsistent grid is turned away before any sample is
 * read. The level choice at the end uses the bounds stored with each chunk.
 */
#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl {
namespace {

constexpr int kDirections = 8;
constexpr int kSteps = 4;

/// Sine of the highest horizon angle seen from a sample towards one direction.
float horizon_sine(const HeightGrid& grid, Vec2 origin, float height, Vec2 direction, float radius) {
    // Starting from 0 means ground that falls away counts as open horizon and never as negative
    // occlusion.
    float steepest = 0.0f;
    for (int step = 1; step <= kSteps; ++step) {
        const float reach = radius * static_cast<float>(step) / kSteps;
        const Vec2 p = origin + direction * reach;
        steepest = std::max(steepest, (grid.height_at(p.x, p.y) - height) / reach);
    }
    // Turns the tangent (rise over run) into a sine without trigonometry: a rise of 1 in 1 gives 1
    // / sqrt(2), about 0.71, and no slope reaches 1.
    return steepest / std::sqrt(1.0f + steepest * steepest);
}

// Eases from 0 to 1 between the two slope limits with a smoothstep. With limits of 18 and 38
// degrees, a 23 degree slope gives t = 0.25 and a blend of about 0.16. The clamp keeps a normal
// rounded slightly past 1 from making acos return NaN, and the least span avoids dividing by zero
// when the limits coincide.
float slope_blend(Vec3 normal, const TerrainShading& shading) {
    const float slope = glm::degrees(std::acos(std::clamp(normal.y, -1.0f, 1.0f)));
    const float span = std::max(shading.steep_full_degrees - shading.steep_from_degrees, 1e-3f);
    const float t = clamp01((slope - shading.steep_from_degrees) / span);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::vector<float> terrain_occlusion(const HeightGrid& grid, float radius) {
    std::vector<float> occlusion;
    if (!grid.consistent()) return occlusion;
    // A radius below one sample spacing is raised to it, so the farthest of the search steps gets
    // at least as far as the next sample.
    const float reach = std::max(radius, grid.spacing);
    std::array<Vec2, kDirections> directions;
    for (int d = 0; d < kDirections; ++d) {
        const float a = static_cast<float>(d) * 2.0f * 3.14159265f / kDirections;
        directions[d] = {std::cos(a), std::sin(a)};
    }
    occlusion.reserve(grid.heights.size());
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const Vec2 origin{c * grid.spacing, r * grid.spacing};
            const float height = grid.at(c, r);
            float sum = 0.0f;
            for (const Vec2& dir : directions) sum += horizon_sine(grid, origin, height, dir, reach);
            // The mean over all directions: a wall on one side only darkens a sample by an eighth
            // of what a full ring of such walls would.
            occlusion.push_back(sum / kDirections);
        }
    }
    return occlusion;
}

namespace {

/// Grid indices from `first` to `last` every `step`, always ending on `last`.
std::vector<int> sample_line(int first, int last, int step) {
    // From 0 to 10 by 4 this gives 0, 4, 8, 10: the last interval may be shorter, so a coarse mesh
    // still reaches its chunk's border. A step longer than the range leaves just the two ends.
    std::vector<int> line;
    for (int i = first; i < last; i += step) line.push_back(i);
    line.push_back(last);
    return line;
}

// Corners are inclusive, so neighbouring regions both hold the samples on their common border.
struct Region {
    int c0, r0, c1, r1;  // samples, inclusive
    int step;            // take every step-th sample
    float skirt_depth;   // 0: no skirt
};

/// Hangs a strip below one edge of the region (its vertices in order) facing `outward`.
void add_skirt(MeshData& mesh, const std::vector<std::uint32_t>& edge, float depth, Vec3 outward) {
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        const std::uint32_t a = edge[i], b = edge[i + 1];
        // The low vertices copy the edge's normal, texture coordinates and colour, so the strip is
        // shaded like the ground it hangs from.
        const std::uint32_t a_low = mesh.add_vertex(mesh.positions[a] - Vec3(0, depth, 0), mesh.normals[a], mesh.uvs[a], mesh.colors[a]);
        const std::uint32_t b_low = mesh.add_vertex(mesh.positions[b] - Vec3(0, depth, 0), mesh.normals[b], mesh.uvs[b], mesh.colors[b]);
        const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[a_low] - mesh.positions[a]);
        // The winding is chosen by testing the face against `outward`, so an edge may be listed in
        // either direction and its strip still faces away from the region.
        if (dot(face, outward) >= 0.0f) {
            mesh.add_triangle(a, b, a_low);
            mesh.add_triangle(b, b_low, a_low);
        } else {
            mesh.add_triangle(a, a_low, b);
            mesh.add_triangle(b, a_low, b_low);
        }
    }
}

MeshData build_region(const HeightGrid& grid, const std::vector<float>& occlusion, const TerrainShading& shading,
                      const Region& region) {
    MeshData mesh;
    mesh.name = "terrain";
    const float tile = std::max(shading.uv_tile, 1e-3f);
    const float strength = clamp01(shading.occlusion_strength);
    const std::vector<int> columns = sample_line(region.c0, region.c1, region.step);
    const std::vector<int> rows = sample_line(region.r0, region.r1, region.step);
    const auto width = static_cast<std::uint32_t>(columns.size());
    for (const int r : rows) {
        for (const int c : columns) {
            const Vec3 p{c * grid.spacing, grid.at(c, r), r * grid.spacing};
            const Vec3 n = grid.normal_at(c, r);
            // Occlusion is indexed by the whole grid's columns, not the region's. With strength
            // 0.7 and occlusion 0.5 the colour is multiplied by 0.65; alpha is left alone below.
            const float light = 1.0f - strength * occlusion[static_cast<std::size_t>(r) * grid.columns + c];
            const Vec4 base = glm::mix(shading.flat_color, shading.steep_color, slope_blend(n, shading));
            mesh.add_vertex(p, n, {p.x / tile, p.z / tile}, Vec4(Vec3(base) * light, base.w));
        }
    }
    // Maps positions in the sampled lines, not grid samples, to vertex indices. It relies on the
    // surface vertices being the first in the mesh, row by row, so skirts must be added after
    // them.
    const auto at = [&](std::size_t c, std::size_t r) { return static_cast<std::uint32_t>(r * width + c); };
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
            // Clockwise from above: +Y is the front.
            mesh.add_triangle(at(c, r), at(c, r + 1), at(c + 1, r + 1));
            // Both triangles share the diagonal from (c, r) to (c + 1, r + 1). At full detail this
            // is the split the collider and Terrain::height_at use, so changing it here alone
            // would part the drawn ground from the walked one.
            mesh.add_triangle(at(c, r), at(c + 1, r + 1), at(c + 1, r));
        }
    }
    if (region.skirt_depth > 0.0f) {
        // Each corner vertex goes into two of these lists, so adjoining strips meet at the corners
        // without a gap.
        std::vector<std::uint32_t> south, north, west, east;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            south.push_back(at(c, 0));
            north.push_back(at(c, rows.size() - 1));
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            west.push_back(at(0, r));
            east.push_back(at(columns.size() - 1, r));
        }
        add_skirt(mesh, south, region.skirt_depth, -kForward);
        add_skirt(mesh, north, region.skirt_depth, kForward);
        add_skirt(mesh, west, region.skirt_depth, -kRight);
        add_skirt(mesh, east, region.skirt_depth, kRight);
    }
    return mesh;
}

}  // namespace

MeshData make_terrain(const HeightGrid& grid, const TerrainShading& shading) {
    if (!grid.consistent()) {
        MeshData empty;
        empty.name = "terrain";
        return empty;
    }
    const std::vector<float> occlusion = terrain_occlusion(grid, shading.occlusion_radius);
    // The whole grid at full detail has no neighbour to leave a crack against, so its skirt depth
    // is 0.
    return build_region(grid, occlusion, shading, {0, 0, grid.columns - 1, grid.rows - 1, 1, 0.0f});
}

std::vector<TerrainChunk> make_terrain_chunks(const HeightGrid& grid, const TerrainShading& shading, int chunk_cells,
                                              int levels) {
    std::vector<TerrainChunk> chunks;
    if (!grid.consistent()) return chunks;
    const int size = std::clamp(chunk_cells, 4, 1024);
    const int level_count = std::clamp(levels, 1, 6);
    const std::vector<float> occlusion = terrain_occlusion(grid, shading.occlusion_radius);
    // Chunks start every `size` cells but share their border samples. With 49 samples and a size
    // of 24 they start at 0 and 24; 48 is refused because no cell is left there. The last chunk
    // may be smaller.
    for (int r0 = 0; r0 + 1 < grid.rows; r0 += size) {
        for (int c0 = 0; c0 + 1 < grid.columns; c0 += size) {
            const int c1 = std::min(c0 + size, grid.columns - 1), r1 = std::min(r0 + size, grid.rows - 1);
            TerrainChunk chunk;
            for (int level = 0; level < level_count; ++level) {
                const int step = 1 << level;
                // Deep enough to cover the largest gap a coarser neighbour can leave.
                const float skirt = level_count > 1 ? grid.spacing * static_cast<float>(2 << level) : 0.0f;
                // The skirt is two sample steps of its level deep: at 2.5 m spacing, 5 m, 10 m and
                // 20 m for levels 0 to 2.
                chunk.levels.push_back(build_region(grid, occlusion, shading, {c0, r0, c1, r1, step, skirt}));
                chunk.levels.back().name = "terrain chunk " + std::to_string(c0 / size) + "," +
                                           std::to_string(r0 / size) + " level " + std::to_string(level);
            }
            chunk.bounds = chunk.levels.front().bounds();
            chunks.push_back(std::move(chunk));
        }
    }
    return chunks;
}

int terrain_level(const TerrainChunk& chunk, Vec3 camera_position, float full_detail_distance) {
    // Distance is taken to the nearest point of the chunk's box, so a camera inside it gets 0 and
    // full detail.
    const Vec3 nearest = glm::clamp(camera_position, chunk.bounds.min, chunk.bounds.max);
    const float ratio = distance(nearest, camera_position) / std::max(full_detail_distance, 1e-3f);
    // With full detail to 60 m, a chunk 150 m away has ratio 2.5, whose log2 floors to 1, giving
    // level 2. Ratios below 1 are handled apart because their logarithm is negative, or infinite
    // at 0. The chunk must hold at least one level, or the result is -1.
    const int level = ratio < 1.0f ? 0 : 1 + static_cast<int>(std::floor(std::log2(ratio)));
    return std::min(level, static_cast<int>(chunk.levels.size()) - 1);
}

}  // namespace rl
