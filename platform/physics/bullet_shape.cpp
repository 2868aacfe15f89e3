/*
 * Turns a ShapeDesc and an object's scale into a Bullet collision shape, with the scale baked into
 * its dimensions. Boxes, spheres and capsules are made directly. Meshes first copy their scaled
 * triangles into member arrays that Bullet reads in place, then take their tree from the cache or
 * build it.
 */
#include "platform/physics/bullet_shape.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

// Bullet keeps a collision margin inside boxes; a box thinner than the margin would
// turn inside out, so thin boxes get a thinner margin.
constexpr btScalar kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> make_box(Vec3 half) {
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    const float thinnest = std::min({half.x, half.y, half.z});
    // The margin is a quarter of the thinnest half extent, capped at 0.04: a half extent of 0.1
    // gives 0.025, and from 0.16 upwards the cap applies.
    box->setMargin(std::min(kDefaultMargin, thinnest * 0.25f));
    return box;
}

std::unique_ptr<btCollisionShape> make_capsule(const ShapeDesc& desc, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    const int a = desc.axis;
    // The two axes across the capsule share one radius, so the larger scale wins. With radius 0.5,
    // height 2, axis 1 and scale (1, 2, 1), the radius stays 0.5 and the straight part is 4 - 1 =
    // 3. A capsule squashed below its own diameter gets 0, which leaves a sphere.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float radius = desc.radius * across;
    // Our height counts the caps; Bullet's is the straight part between them.
    const float straight = std::max(0.0f, desc.height * s[a] - 2.0f * radius);
    switch (a) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace

BulletShape::BulletShape(const ShapeDesc& desc, Vec3 scale, const std::filesystem::path& mesh_cache_dir)
    : offset_(desc.center * scale) {
    // Sizes use the absolute scale, while offset_ and mesh vertices keep its sign, so a mirrored
    // object still has its centre on the mirrored side.
    const Vec3 s = glm::abs(scale);
    switch (desc.kind) {
        case ShapeKind::box:
            shape_ = make_box(desc.half_extents * s);
            break;
        case ShapeKind::sphere:
            shape_ = std::make_unique<btSphereShape>(desc.radius * std::max({s.x, s.y, s.z}));
            break;
        case ShapeKind::capsule:
            shape_ = make_capsule(desc, scale);
            break;
        case ShapeKind::mesh:
            build_mesh(desc, scale, mesh_cache_dir);
            break;
    }
}

void BulletShape::build_mesh(const ShapeDesc& desc, Vec3 scale, const std::filesystem::path& mesh_cache_dir) {
    vertices_.reserve(desc.vertices.size() * 3);
    for (const Vec3& v : desc.vertices) {
        const Vec3 scaled = v * scale;
        vertices_.insert(vertices_.end(), {scaled.x, scaled.y, scaled.z});
    }
    indices_.assign(desc.indices.begin(), desc.indices.end());
    // Bullet keeps these raw pointers, so neither vector may be resized from here on.
    mesh_data_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(desc.vertices.size()), vertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
    if (mesh_cache_dir.empty() || indices_.size() / 3 < MeshTree::kCachedFromTriangles) {
        shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_data_.get(), true);
        return;
    }
    // The path derives from the already scaled vertices, not from the mesh as described.
    const std::filesystem::path file = MeshTree::file_for(mesh_cache_dir, vertices_, indices_);
    tree_ = MeshTree::load(file);
    if (tree_) {
        // The bounds come with the tree, so the shape does not walk every triangle for them.
        mesh_data_->setPremadeAabb(tree_->aabb_min, tree_->aabb_max);
        // The last argument stops Bullet building its own tree. The shape does not own the one it
        // is given, so tree_ must stay alive with it.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh_data_.get(), true, false);
        shape->setOptimizedBvh(tree_->bvh());
        shape_ = std::move(shape);
        return;
    }
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh_data_.get(), true);
    MeshTree::save(file, *shape);
    shape_ = std::move(shape);
}

}  // namespace rl
