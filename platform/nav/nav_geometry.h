#pragma once
// The world geometry a navigation mesh is built from.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

/// A solid box: its surfaces are walkable where they face up, and nothing inside it is.
struct NavBox {
    Vec3 center{0.0f};
    Vec3 half_extents{0.5f};  ///< metres, each >= 0 (a flat box is only its faces)
    Quat rotation = identity_rotation();
};

/// Walkable-candidate triangles in world space (+Y up) and the solid boxes standing on them.
/// A triangle faces up when its corners run clockwise seen from above (the left-handed front
/// face); only faces turned up within the slope limit are walkable. Obstacles are geometry too:
/// a box cuts the ground it stands on, and its top is out of reach when it is higher than the
/// agents can climb.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle, each < vertices.size()
    /// Boxes whose inside is solid. Surfaces alone cannot say what is inside a closed shape, and
    /// without this the ground under a tall box would stay walkable inside it.
    std::vector<NavBox> boxes;

    /// Adds a triangle mesh given in its own space, placed by `transform`. A mirroring
    /// transform keeps the faces pointing the way they pointed before.
    void add_mesh(std::span<const Vec3> mesh_vertices, std::span<const std::uint32_t> mesh_indices,
                  const Mat4& transform = Mat4(1.0f));
    /// Adds a solid box: its six faces and its inside.
    void add_box(const NavBox& box);
    /// Adds a flat rectangle at height `y` covering [min_x, max_x] × [min_z, max_z], facing up.
    void add_ground(float min_x, float min_z, float max_x, float max_z, float y = 0.0f);

    bool empty() const { return indices.empty(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
};

}  // namespace rl
