/*
 * Builds triangle meshes from parallel vertex arrays and an index list, merges them and checks
 * them. Position, normal, uv and colour at one index describe the same vertex, so the arrays must
 * grow together. Indices refer to the mesh's own vertices and are shifted when one mesh is
 * appended to another.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>

namespace rl {

// Returns an empty string for a usable mesh, otherwise a message for the first problem found.
std::string MeshData::validate() const {
    const std::string label = "mesh '" + (name.empty() ? std::string("unnamed") : name) + "'";
    const std::size_t n = positions.size();
    if (n == 0 || indices.empty()) return label + " has no vertices or no triangles";
    if (normals.size() != n || colors.size() != n || uvs.size() != n) {
        return label + " has " + std::to_string(n) + " positions but " + std::to_string(normals.size()) +
               " normals, " + std::to_string(colors.size()) + " colours and " + std::to_string(uvs.size()) +
               " uvs; every array needs one entry per vertex";
    }
    if (indices.size() % 3 != 0) {
        return label + " has " + std::to_string(indices.size()) + " indices, not a multiple of 3";
    }
    // The list is known to be non-empty by now, so there is a largest index to read; if that one
    // is in range, all are.
    const auto worst = std::max_element(indices.begin(), indices.end());
    if (*worst >= n) {
        return label + " has index " + std::to_string(*worst) + " but only " + std::to_string(n) + " vertices";
    }
    return {};
}

std::uint32_t MeshData::add_vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec4 color) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::append(const MeshData& other, const Mat4& transform) {
    // Taken before any vertex is added: with 24 vertices already here, the other mesh's index 3
    // becomes 27.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling, where the plain
    // matrix would tilt them. It needs a transform that can be inverted.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding over; swap two corners to keep it clockwise.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        normals.push_back(normalized(normal_matrix * other.normals[i]));
        colors.push_back(other.colors[i]);
        uvs.push_back(other.uvs[i]);
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const std::uint32_t a = base + other.indices[i];
        const std::uint32_t b = base + other.indices[i + 1];
        const std::uint32_t c = base + other.indices[i + 2];
        mirrored ? add_triangle(a, c, b) : add_triangle(a, b, c);
    }
}

void MeshData::tint(Vec4 color) {
    // Multiplies into the existing colours, so repeated tints add up: 0.5 twice leaves 0.25.
    for (Vec4& c : colors) c *= color;
}

Bounds MeshData::bounds() const {
    if (positions.empty()) return {};
    // Starts from a real vertex; starting from zero would stretch the box to the origin for a mesh
    // that lies away from it.
    Bounds b{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace rl
