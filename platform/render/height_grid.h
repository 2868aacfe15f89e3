#pragma once
// Terrain heights on a regular grid.
#include <functional>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

/// Heights sampled on a regular grid over the XZ plane, from the corner (0, 0) towards +X and +Z.
struct HeightGrid {
    int columns = 0;             ///< samples along X, at least 2
    int rows = 0;                ///< samples along Z, at least 2
    float spacing = 1.0f;        ///< world units between neighbouring samples, > 0
    std::vector<float> heights;  ///< rows * columns world heights, row by row from z = 0

    /// Samples `height(x, z)` at `spacing` world units apart; counts are clamped to 2..4097.
    static HeightGrid sample(const std::function<float(float x, float z)>& height, float spacing, int columns,
                             int rows);

    bool consistent() const;
    Vec2 size() const;  ///< world extent along X and Z
    /// Height of a sample; indices outside the grid are clamped to its edge.
    float at(int column, int row) const;
    /// Bilinear height at a point of the grid's XZ plane; outside it, the nearest edge.
    float height_at(float x, float z) const;
    /// Unit surface normal at a sample, from its neighbours.
    Vec3 normal_at(int column, int row) const;
};

}  // namespace rl
