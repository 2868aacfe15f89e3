#pragma once
// Built tiles before they join a mesh: what the builder makes and the cache file holds.
#include <cstdint>
#include <string>
#include <vector>

namespace rl {

/// Detour's 32-bit polygon ids hold a tile number, a polygon number and at least 10 bits of
/// salt, so tile and polygon numbers share 22 bits.
inline constexpr int kNavRefBits = 22;
inline constexpr int kNavMaxTiles = 4096;  // leaves room for 1024 polygons a tile

/// Bits needed to number `count` things.
inline int nav_bits_for(int count) {
    int bits = 0;
    while (bits < 31 && (1 << bits) < count) ++bits;
    return bits;
}

/// One Detour tile, exactly as dtCreateNavMeshData laid it out.
struct NavTileData {
    int x = 0;  ///< tile column (along X)
    int y = 0;  ///< tile row (along Z)
    std::vector<unsigned char> data;
};

struct NavTileSet {
    float origin[3] = {0.0f, 0.0f, 0.0f};  ///< world corner of tile (0, 0)
    float tile_width = 0.0f;                ///< metres along X and Z
    int max_tiles = 0;                      ///< capacity the mesh was sized for
    int max_polys_per_tile = 0;
    std::uint64_t source_key = 0;           ///< hash of the geometry and settings
    std::vector<NavTileData> tiles;
};

struct NavTileSetResult {
    NavTileSet tiles;
    std::string error;  ///< empty on success
};

}  // namespace rl
