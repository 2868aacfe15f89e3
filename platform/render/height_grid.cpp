/*
 * Samples a height function into a row-by-row grid and answers height and slope queries from it.
 * Queries clamp to the grid's edge instead of failing, but they rely on at least two rows and
 * columns, a positive spacing and a full height array, which sampling sets up and the consistency
 * check tests.
 */
#include "platform/render/height_grid.h"

#include <algorithm>
#include <cmath>

namespace rl {

HeightGrid HeightGrid::sample(const std::function<float(float x, float z)>& height, float spacing, int columns,
                              int rows) {
    HeightGrid grid;
    grid.columns = std::clamp(columns, 2, 4097);
    grid.rows = std::clamp(rows, 2, 4097);
    grid.spacing = std::max(spacing, 1e-4f);
    grid.heights.resize(static_cast<std::size_t>(grid.columns) * grid.rows);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            // An empty function gives flat ground at height 0.
            grid.heights[static_cast<std::size_t>(r) * grid.columns + c] =
                height ? height(c * grid.spacing, r * grid.spacing) : 0.0f;
        }
    }
    return grid;
}

bool HeightGrid::consistent() const {
    return columns >= 2 && rows >= 2 && spacing > 0.0f &&
           heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

Vec2 HeightGrid::size() const {
    // n samples span n - 1 gaps: 5 columns 2 units apart cover 8 units.
    return {static_cast<float>(columns - 1) * spacing, static_cast<float>(rows - 1) * spacing};
}

float HeightGrid::at(int column, int row) const {
    const int c = std::clamp(column, 0, columns - 1);
    const int r = std::clamp(row, 0, rows - 1);
    return heights[static_cast<std::size_t>(r) * columns + c];
}

float HeightGrid::height_at(float x, float z) const {
    const float gx = std::clamp(x / spacing, 0.0f, static_cast<float>(columns - 1));
    const float gz = std::clamp(z / spacing, 0.0f, static_cast<float>(rows - 1));
    // Stops one cell short so that c + 1 still exists; on the far edge the fraction becomes 1
    // instead. With spacing 2 and 5 columns, x = 3 gives cell 1 and fraction 0.5, while x = 8
    // gives cell 3 and fraction 1.
    const int c = std::min(static_cast<int>(gx), columns - 2);
    const int r = std::min(static_cast<int>(gz), rows - 2);
    const float fx = gx - static_cast<float>(c), fz = gz - static_cast<float>(r);
    const float near_row = glm::mix(at(c, r), at(c + 1, r), fx);
    const float far_row = glm::mix(at(c, r + 1), at(c + 1, r + 1), fx);
    return glm::mix(near_row, far_row, fz);
}

Vec3 HeightGrid::normal_at(int column, int row) const {
    // Slope across both neighbours. At an edge one neighbour clamps to the sample itself, so the
    // divisor shrinks from two gaps to one.
    const float dx = (at(column + 1, row) - at(column - 1, row)) /
                     (static_cast<float>(std::min(column + 1, columns - 1) - std::max(column - 1, 0)) * spacing);
    const float dz = (at(column, row + 1) - at(column, row - 1)) /
                     (static_cast<float>(std::min(row + 1, rows - 1) - std::max(row - 1, 0)) * spacing);
    return glm::normalize(Vec3(-dx, 1.0f, -dz));
}

}  // namespace rl
