#pragma once
// Collider components: shapes on their object's layer that follow the object's transform.
// A collider marked walkable (or as an obstacle) also shapes the navigation mesh.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/shape_desc.h"

namespace rl {

enum class NavRole { ignore = 0, walkable = 1, obstacle = 2 };

class Collider : public Component {
public:
    Collider() { skip_frame_hooks(); }

    Vec3 center{0.0f};        ///< shape centre, local to the object
    bool is_trigger = false;
    NavRole nav_role = NavRole::ignore;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    /// The shape in the object's local space (scale is applied by the world).
    virtual ShapeDesc shape() const = 0;
    /// A cheap summary of the shape fields: when it changes, the world gets the new shape.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey shape_key() const = 0;
    /// Appends the shape's triangles in world space; false when the shape has none to give.
    virtual bool world_triangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const;

    ColliderId id() const { return id_; }

    template <class T>
    static void reflect_base(Reflect<T>& r) {
        r.field("center", &T::center).field("is_trigger", &T::is_trigger).field("nav_role", &T::nav_role);
    }

private:
    friend class PhysicsSystem;
    ColliderId id_ = kNoCollider;
    std::uint32_t synced_version_ = 0;  // the transform's version when last looked at
    Pose synced_pose_;   // last pose handed to the world
    Vec3 synced_scale_{1.0f};
    int synced_layer_ = 0;
    ShapeKey synced_shape_{};
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  ///< full size along each local axis
    ShapeDesc shape() const override;
    ShapeKey shape_key() const override { return {size.x, size.y, size.z, center.x, center.y, center.z, 0, 0}; }
    bool world_triangles(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) const override;
    static void reflect(Reflect<BoxCollider>& r) {
        reflect_base(r);
        r.field("size", &BoxCollider::size);
    }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc shape() const override;
    ShapeKey shape_key() const override { return {radius, center.x, center.y, center.z, 0, 0, 0, 0}; }
    static void reflect(Reflect<SphereCollider>& r) {
        reflect_base(r);
        r.field("radius", &SphereCollider::radius);
    }
};

/// Upright capsule; `height` is the total height including both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    ShapeDesc shape() const override;
    ShapeKey shape_key() const override { return {radius, height, center.x, center.y, center.z, 0, 0, 0}; }
    static void reflect(Reflect<CapsuleCollider>& r) {
        reflect_base(r);
        r.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    }
};

/// Static triangle mesh (terrain, buildings), in the object's local space.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    ShapeDesc shape() const override;
    /// Meshes are kept as first built unless their vertex or index count changes.
    ShapeKey shape_key() const override {
        return {static_cast<float>(vertices.size()), static_cast<float>(indices.size()), center.x, center.y, center.z, 0, 0, 0};
    }
    bool world_triangles(std::vector<Vec3>& out_vertices, std::vector<std::uint32_t>& out_indices) const override;
    static void reflect(Reflect<MeshCollider>& r) {
        reflect_base(r);
        r.field("vertices", &MeshCollider::vertices).field("indices", &MeshCollider::indices);
    }
};

}  // namespace rl
