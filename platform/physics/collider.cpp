/*
 * Connects collider components to the physics world and describes their shapes in two forms: a
 * ShapeDesc in local space, and for boxes and meshes a list of world-space triangles. Enabling
 * registers a collider once, later toggles only switch it on or off, and destruction removes it.
 */
#include "platform/physics/collider.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"

namespace rl {
namespace {

void append_box(const Mat4& world, Vec3 center, Vec3 half, std::vector<Vec3>& vertices,
                std::vector<std::uint32_t>& indices) {
    // Callers may pass lists that already hold other shapes, so the new indices start after the
    // existing vertices.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z: corner 5 is (+x, -y, +z). The face
        // table relies on this numbering.
        const Vec3 corner = center + half * Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        vertices.push_back(Vec3(world * Vec4(corner, 1.0f)));
    }
    // Two triangles per face, wound outwards.
    static constexpr std::uint32_t kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                                    {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& face : kFaces) {
        for (std::uint32_t corner : face) indices.push_back(base + corner);
    }
}

}  // namespace

void Collider::on_enable() {
    PhysicsSystem& physics = engine().system<PhysicsSystem>();
    // No id yet means this collider has not been registered.
    if (id_ == kNoCollider) {
        physics.add(*this);
    } else {
        physics.world().set_enabled(id_, true);
    }
}

void Collider::on_disable() {
    if (id_ != kNoCollider) engine().system<PhysicsSystem>().world().set_enabled(id_, false);
}

void Collider::on_destroy() {
    if (id_ != kNoCollider) engine().system<PhysicsSystem>().remove(*this);
}

// Spheres and capsules keep this default, so they append nothing and return false.
bool Collider::world_triangles(std::vector<Vec3>&, std::vector<std::uint32_t>&) const { return false; }

ShapeDesc BoxCollider::shape() const {
    return ShapeDesc::box(size * 0.5f, center);
}

bool BoxCollider::world_triangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const {
    append_box(transform().world_matrix(), center, size * 0.5f, vertices, indices);
    return true;
}

ShapeDesc SphereCollider::shape() const {
    return ShapeDesc::sphere(radius, center);
}

ShapeDesc CapsuleCollider::shape() const { return ShapeDesc::capsule(radius, height, center); }

ShapeDesc MeshCollider::shape() const {
    std::vector<std::uint32_t> unsigned_indices(indices.begin(), indices.end());
    ShapeDesc desc = ShapeDesc::mesh(vertices, unsigned_indices);
    desc.center = center;
    return desc;
}

bool MeshCollider::world_triangles(std::vector<Vec3>& out_vertices, std::vector<std::uint32_t>& out_indices) const {
    const Mat4 world = transform().world_matrix();
    const auto base = static_cast<std::uint32_t>(out_vertices.size());
    // Every vertex is appended, even unused ones, so index i always maps to base + i: with 8
    // vertices already present, index 2 becomes 10.
    for (const Vec3& v : vertices) out_vertices.push_back(Vec3(world * Vec4(v + center, 1.0f)));
    const auto valid = [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices.size(); };
    // An incomplete triple at the end is ignored, and a triangle with a negative or too large
    // index is dropped whole, which keeps the output in threes.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!valid(indices[t]) || !valid(indices[t + 1]) || !valid(indices[t + 2])) continue;
        for (std::size_t k = 0; k < 3; ++k) out_indices.push_back(base + static_cast<std::uint32_t>(indices[t + k]));
    }
    return true;
}

}  // namespace rl
