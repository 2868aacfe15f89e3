#pragma once
// The six planes of a camera's view volume, for skipping what it cannot see.
#include <array>

#include "platform/engine/math.h"

namespace rl {

/// A view volume taken from a clip-space matrix (projection × view, OpenGL depth -1..1).
class ViewFrustum {
public:
    explicit ViewFrustum(const Mat4& view_projection);
    /// False only when the sphere lies wholly outside one of the planes (it may still be outside
    /// near a corner; that only costs a draw).
    bool intersects_sphere(Vec3 center, float radius) const;

private:
    std::array<Vec4, 6> planes_;  ///< xyz inward unit normal, w offset
};

}  // namespace rl
