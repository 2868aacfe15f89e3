/*
 * Turns meshes, boxes and ground rectangles into one shared list of world-space triangles. Each
 * shape appends its corners and then indices offset by the vertex count from before, so earlier
 * shapes are never renumbered. Boxes and ground go through one quad helper that settles the
 * winding from a given outward direction; a box is also recorded whole, for its inside.
 */
#include "platform/nav/nav_geometry.h"

#include <array>

namespace rl {
namespace {

// Appends a quad c0..c3 as two triangles facing `outward`, whichever way the corners run.
void add_quad(NavGeometry& geometry, const std::array<Vec3, 4>& corners, Vec3 outward) {
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    geometry.vertices.insert(geometry.vertices.end(), corners.begin(), corners.end());
    // Walkable faces have cross(b - a, c - a) pointing up, so order the corners to match.
    const bool forward = dot(cross(corners[1] - corners[0], corners[2] - corners[0]), outward) > 0.0f;
    // A zero outward vector, as from a box side with no thickness, fails the test and takes the
    // second order.
    const std::array<std::uint32_t, 6> order =
        forward ? std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3} : std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2};
    for (const std::uint32_t i : order) geometry.indices.push_back(base + i);
}

}  // namespace

void NavGeometry::add_mesh(std::span<const Vec3> mesh_vertices, std::span<const std::uint32_t> mesh_indices,
                           const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + mesh_vertices.size());
    for (const Vec3& v : mesh_vertices) vertices.push_back(Vec3(transform * Vec4(v, 1.0f)));
    // A mirror turns every face inside out; swapping two corners turns them back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    indices.reserve(indices.size() + mesh_indices.size());
    // Only full triangles are taken: 7 indices give two triangles and the seventh is dropped.
    // Index values are not range-checked here.
    for (std::size_t i = 0; i + 2 < mesh_indices.size(); i += 3) {
        indices.push_back(base + mesh_indices[i]);
        indices.push_back(base + mesh_indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + mesh_indices[i + (mirrored ? 1 : 2)]);
    }
}

void NavGeometry::add_box(const NavBox& box) {
    const std::array<Vec3, 3> axes{box.rotation * Vec3(box.half_extents.x, 0.0f, 0.0f),
                                   box.rotation * Vec3(0.0f, box.half_extents.y, 0.0f),
                                   box.rotation * Vec3(0.0f, 0.0f, box.half_extents.z)};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 u = axes[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3];
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 face = box.center + axes[axis] * side;
            // Both sides list their corners in the same order, so add_quad has to turn one of the
            // two to make both face outwards.
            add_quad(*this, {face - u - v, face - u + v, face + u + v, face + u - v}, axes[axis] * side);
        }
    }
    boxes.push_back(box);
}

void NavGeometry::add_ground(float min_x, float min_z, float max_x, float max_z, float y) {
    // Swapped bounds still give a face that points up, because add_quad reorders the corners.
    add_quad(*this, {Vec3(min_x, y, min_z), Vec3(min_x, y, max_z), Vec3(max_x, y, max_z), Vec3(max_x, y, min_z)},
             kUp);
}

}  // namespace rl
