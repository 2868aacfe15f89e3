#pragma once
// The shape of a collider, in the collider's local space before its object's scale.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

enum class ShapeKind { box, sphere, capsule, mesh };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::box;
    Vec3 center{0.0f};                   ///< local centre offset
    Vec3 half_extents{0.5f};             ///< box, >= 0
    float radius = 0.5f;                 ///< sphere and capsule, > 0
    float height = 2.0f;                 ///< capsule: total height including both caps, >= 0
    int axis = 1;                        ///< capsule: its long axis, 0 = X, 1 = Y, 2 = Z
    std::vector<Vec3> vertices;          ///< mesh (static or kinematic only)
    std::vector<std::uint32_t> indices;  ///< mesh: three per triangle

    static ShapeDesc box(Vec3 half_extents, Vec3 center = Vec3(0.0f));
    static ShapeDesc sphere(float radius, Vec3 center = Vec3(0.0f));
    static ShapeDesc capsule(float radius, float height, Vec3 center = Vec3(0.0f), int axis = 1);
    static ShapeDesc mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

    /// Empty when the shape can be built; otherwise what is wrong with it, for the log.
    std::string problem() const;
};

}  // namespace rl
