#pragma once
// The mission's ground: a height-map mesh with slope colours and occlusion baked into its vertices.
#include <vector>

#include "platform/render/height_grid.h"
#include "platform/render/mesh_data.h"

namespace rl {

/// How the terrain's vertex colours are baked.
struct TerrainShading {
    Vec4 flat_color{0.36f, 0.46f, 0.22f, 1.0f};   ///< gentle ground (grass)
    Vec4 steep_color{0.46f, 0.40f, 0.32f, 1.0f};  ///< slopes (earth and rock)
    float steep_from_degrees = 18.0f;             ///< slope where the steep colour starts to show
    float steep_full_degrees = 38.0f;             ///< slope where only the steep colour is left
    float occlusion_strength = 0.7f;              ///< 0: none; 1: an enclosed pit goes black
    float occlusion_radius = 12.0f;               ///< world units the horizon search reaches
    float uv_tile = 8.0f;                         ///< world units per texture repeat
};

/// The grid as a mesh in its own space (corner at the origin, +X and +Z), normals from the heights.
/// An inconsistent grid gives an empty mesh, which the renderer refuses with a message.
MeshData make_terrain(const HeightGrid& grid, const TerrainShading& shading = {});

/// One square piece of the terrain at several levels of detail.
struct TerrainChunk {
    Bounds bounds;                 ///< around the chunk, in the grid's space
    std::vector<MeshData> levels;  ///< level k takes every 2^k-th sample; level 0 is every sample
};

/// The terrain cut into square chunks of `chunk_cells` (4..1024) cells a side, so the renderer can
/// skip the chunks a camera does not see, each with `levels` (1..6) levels of detail. Every chunk
/// mesh but the full one of a single-level cut hangs a skirt below its edges that hides the
/// cracks where neighbours of different levels meet.
std::vector<TerrainChunk> make_terrain_chunks(const HeightGrid& grid, const TerrainShading& shading = {},
                                              int chunk_cells = 32, int levels = 1);

/// The level to draw a chunk at: 0 within `full_detail_distance` world units of the camera, one
/// coarser each time the distance doubles, up to the chunk's coarsest.
int terrain_level(const TerrainChunk& chunk, Vec3 camera_position, float full_detail_distance);

/// Ambient occlusion of every sample from its horizon: 0 for open ground, towards 1 where the
/// surrounding terrain rises steeply (valleys, the foot of a slope). Row by row like the grid.
std::vector<float> terrain_occlusion(const HeightGrid& grid, float radius);

}  // namespace rl
