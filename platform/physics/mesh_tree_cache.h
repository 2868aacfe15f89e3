#pragma once
// Private to platform/physics: Bullet's tree over a large triangle mesh (the terrain's), kept in
// the data folder by a hash of the triangles beside the navigation mesh's cache, so a scene whose
// ground did not change loads the tree instead of building it again.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace rl {

class MeshTree {
public:
    /// Meshes with fewer triangles build their tree faster than a file is read.
    static constexpr std::size_t kCachedFromTriangles = 4096;

    /// The cache file of these scaled triangles in `folder`.
    static std::filesystem::path file_for(const std::filesystem::path& folder, std::span<const btScalar> vertices,
                                          std::span<const int> indices);
    /// The tree kept in `file`, or nullptr when there is none; a damaged or foreign file is
    /// reported with a warning (the caller then builds the tree and saves it over the file).
    static std::unique_ptr<MeshTree> load(const std::filesystem::path& file);
    /// Keeps the shape's tree and bounds; a folder that cannot be written only costs the cache.
    static void save(const std::filesystem::path& file, btBvhTriangleMeshShape& shape);

    ~MeshTree();
    MeshTree(const MeshTree&) = delete;
    MeshTree& operator=(const MeshTree&) = delete;

    /// Lives in this object's buffer: the shape that uses it must go first.
    btOptimizedBvh* bvh() const { return bvh_; }
    btVector3 aabb_min, aabb_max;  ///< the mesh's bounds, as the shape computes them

private:
    MeshTree() = default;
    void* buffer_ = nullptr;  // 16-byte aligned, holds the tree in place
    btOptimizedBvh* bvh_ = nullptr;
};

}  // namespace rl
