#pragma once
// Builds the tiles of a navigation mesh from geometry with Recast (private to platform/nav).
#include <string>
#include <vector>

#include "platform/nav/detour_handles.h"
#include "platform/nav/nav_build_settings.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_tile_set.h"

namespace rl {

/// Keeps Recast's last error so a failed step can say why.
class RecastContext : public rcContext {
public:
    RecastContext() : rcContext(true) { enableTimer(false); }
    const std::string& last_error() const { return last_error_; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) last_error_.assign(message, static_cast<std::size_t>(length));
    }

private:
    std::string last_error_;
};

class NavTileBuilder {
public:
    NavTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// Builds every tile that has walkable area; tiles are independent, so they build in parallel.
    NavTileSetResult run();

private:
    struct TileOutput {
        std::vector<unsigned char> data;
        int polygons = 0;
        std::string error;
    };
    struct PolyMeshes {
        RcPolyMeshPtr mesh;
        RcPolyMeshDetailPtr detail;
    };

    std::string validate() const;
    std::string limits_error() const;
    std::string collect(std::vector<TileOutput>& outputs, NavTileSet& set) const;
    void prepare();
    void bin_by_tile();
    void build_tiles(std::vector<TileOutput>& outputs, int threads) const;
    void build_tile(int tx, int tz, RecastContext& context, TileOutput& out) const;
    rcConfig tile_config(int tx, int tz) const;
    bool rasterize(int tile, RecastContext& context, rcHeightfield& solid) const;
    bool fill_boxes(int tile, RecastContext& context, rcHeightfield& solid) const;
    std::string build_polygons(RecastContext& context, const rcConfig& config, rcHeightfield& solid,
                               PolyMeshes& out) const;
    std::string make_tile_data(const rcConfig& config, PolyMeshes& meshes, int tx, int tz,
                               TileOutput& out) const;

    const NavGeometry& geometry_;
    const NavBuildSettings& settings_;
    rcConfig config_{};
    float bmin_[3] = {0, 0, 0};
    float bmax_[3] = {0, 0, 0};
    int tiles_x_ = 0;
    int tiles_z_ = 0;
    std::vector<int> triangles_;             // geometry indices as Recast wants them
    std::vector<unsigned char> areas_;       // per triangle: walkable or not
    std::vector<std::vector<int>> tile_triangles_;  // triangle numbers touching each tile
    std::vector<std::vector<int>> tile_boxes_;      // box numbers touching each tile
};

}  // namespace rl
