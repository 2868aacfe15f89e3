#pragma once
// How a navigation mesh is built. The defaults suit human soldiers on a village map.

namespace rl {

struct NavBuildSettings {
    float cell_size = 0.3f;            ///< metres across one voxel; > 0. Smaller is finer and slower.
    float cell_height = 0.2f;          ///< metres up one voxel; > 0
    float agent_height = 2.0f;         ///< metres of headroom an agent needs; > 0
    float agent_radius = 0.5f;         ///< metres kept clear of walls and edges; >= 0
    float max_climb = 0.4f;            ///< highest step an agent walks up, metres; >= 0
    float max_slope = 45.0f;           ///< steepest walkable slope, degrees in [0, 90)
    int tile_size = 128;               ///< voxels along one side of a tile, in [16, 1024]
    float max_edge_length = 12.0f;     ///< longest polygon edge along a border, metres; 0 = no limit
    float max_edge_error = 1.3f;       ///< how far a border may stray from the voxels, in voxels; >= 0
    float min_region_area = 2.0f;      ///< islands smaller than this are dropped, m²; >= 0
    float merge_region_area = 20.0f;   ///< regions smaller than this merge into neighbours, m²; >= 0
    float detail_sample_distance = 6.0f;  ///< height samples apart, in voxels; < 0.9 = none
    float detail_max_error = 1.0f;     ///< height error allowed, in voxel heights; >= 0
    /// Threads building tiles at once; 0 = one per hardware thread. The result does not depend on it.
    int build_threads = 0;
};

}  // namespace rl
