/*
 * Builds shape descriptions and checks whether they can become collision shapes. The factories
 * fill in the fields of their kind, leave the rest at their defaults and check nothing, so bad
 * values are found when problem() is called. That reads the fields of the current kind, plus the
 * centre, and returns the first fault as text or an empty string.
 */
#include "platform/physics/shape_desc.h"

#include <cmath>
#include <limits>
#include <string>

namespace rl {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string mesh_problem(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    // The later checks rely on this one: the message about a bad index subtracts 1 from the vertex
    // count, which would wrap around at zero.
    if (vertices.empty() || indices.empty()) return "mesh has no triangles";
    if (indices.size() % 3 != 0) {
        return "mesh index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    // Bullet indexes with signed ints.
    constexpr auto kMaxCount = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (vertices.size() > kMaxCount || indices.size() > kMaxCount) return "mesh is too large";
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!finite(vertices[i])) return "mesh vertex " + std::to_string(i) + " is not a finite number";
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Indices count from 0, so with 3 vertices an index of 2 passes and 3 is reported as past
        // the last vertex (2).
        if (indices[i] >= vertices.size()) {
            return "mesh index " + std::to_string(i) + " (" + std::to_string(indices[i]) +
                   ") is past the last vertex (" + std::to_string(vertices.size() - 1) + ")";
        }
    }
    return {};
}

}  // namespace

ShapeDesc ShapeDesc::box(Vec3 half_extents, Vec3 center) {
    ShapeDesc desc;
    desc.kind = ShapeKind::box;
    desc.half_extents = half_extents;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::sphere(float radius, Vec3 center) {
    ShapeDesc desc;
    desc.kind = ShapeKind::sphere;
    desc.radius = radius;
    desc.center = center;
    return desc;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, Vec3 center, int axis) {
    ShapeDesc desc;
    desc.kind = ShapeKind::capsule;
    desc.radius = radius;
    desc.height = height;
    desc.center = center;
    desc.axis = axis;
    return desc;
}

ShapeDesc ShapeDesc::mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDesc desc;
    desc.kind = ShapeKind::mesh;
    desc.vertices = std::move(vertices);
    desc.indices = std::move(indices);
    return desc;
}

std::string ShapeDesc::problem() const {
    if (!finite(center)) return "centre is not a finite number";
    switch (kind) {
        case ShapeKind::box:
            // Tested before the signs because NaN compares false with everything and would slip
            // through the check below. Zero extents are allowed, which permits a flat box.
            if (!finite(half_extents)) return "box size is not a finite number";
            if (half_extents.x < 0.0f || half_extents.y < 0.0f || half_extents.z < 0.0f) {
                return "box half extents must not be negative";
            }
            return {};
        case ShapeKind::sphere:
            // isfinite is needed beside the comparison, since infinity is also above 0.
            if (!(std::isfinite(radius) && radius > 0.0f)) return "sphere radius must be a number above 0";
            return {};
        case ShapeKind::capsule:
            if (!(std::isfinite(radius) && radius > 0.0f)) return "capsule radius must be a number above 0";
            // Zero is accepted, and the height is not compared with the radius, so a total height
            // smaller than the two caps passes here.
            if (!(std::isfinite(height) && height >= 0.0f)) return "capsule height must be a number >= 0";
            if (axis < 0 || axis > 2) return "capsule axis must be 0 (X), 1 (Y) or 2 (Z)";
            return {};
        case ShapeKind::mesh:
            return mesh_problem(vertices, indices);
    }
    // Reached when kind holds a value outside the enumerators, for example after a cast from an
    // integer.
    return "unknown shape kind";
}

}  // namespace rl
