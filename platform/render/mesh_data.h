#pragma once
// Triangle meshes on the CPU side, before the renderer uploads them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

/// Axis-aligned box around a set of points.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

/// Vertex arrays of one mesh. Every array has one entry per vertex; triangles wind clockwise
/// when seen from the side their normals face (cross(b - a, c - a) points along the normal).
struct MeshData {
    std::string name;                    ///< shown in error messages
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           ///< unit length
    std::vector<Vec4> colors;            ///< 0..1, multiplied into the material; baked occlusion lives here
    std::vector<Vec2> uvs;               ///< (0, 0) is the texture's bottom-left
    std::vector<std::uint32_t> indices;  ///< three per triangle

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
    /// Empty when the arrays agree with each other; otherwise what is wrong, naming the mesh.
    std::string validate() const;
    /// Adds one vertex and returns its index.
    std::uint32_t add_vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec4 color = Vec4(1.0f));
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds another mesh moved by `transform` (normals follow its inverse transpose).
    void append(const MeshData& other, const Mat4& transform = Mat4(1.0f));
    /// Multiplies every vertex colour by `color`.
    void tint(Vec4 color);
    Bounds bounds() const;
};

}  // namespace rl
