#pragma once
// Private to platform/physics: a Bullet shape built from a ShapeDesc at an object's scale.
#include <btBulletCollisionCommon.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/physics/mesh_tree_cache.h"
#include "platform/physics/shape_desc.h"

namespace rl {

class BulletShape {
public:
    /// `desc` must have no problem(); the scale is baked into the shape's dimensions. A large
    /// triangle mesh keeps its tree in `mesh_cache_dir` unless that is empty.
    BulletShape(const ShapeDesc& desc, Vec3 scale, const std::filesystem::path& mesh_cache_dir = {});
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape* get() const { return shape_.get(); }
    /// The shape's centre relative to its object, in the object's rotated frame (scaled).
    Vec3 offset() const { return offset_; }
    /// Triangle meshes cannot be dynamic bodies.
    bool is_mesh() const { return mesh_data_ != nullptr; }

private:
    void build_mesh(const ShapeDesc& desc, Vec3 scale, const std::filesystem::path& mesh_cache_dir);

    // The mesh arrays must outlive the shape that reads them, so they are declared first.
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_data_;
    std::unique_ptr<MeshTree> tree_;  // a tree loaded from the cache, read by shape_
    std::unique_ptr<btCollisionShape> shape_;
    Vec3 offset_{0.0f};
};

}  // namespace rl
