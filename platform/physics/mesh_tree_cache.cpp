/*
 * Writes Bullet's tree for a triangle mesh to a file and brings it back without a rebuild.
 * file_for hashes the mesh into the file name, and both save and load read the key back from that
 * name, so they need a path made by it. The file is a header followed by the serialized tree; load
 * checks the magic, the key, then size and checksum before Bullet reads the tree.
 */
#include "platform/physics/mesh_tree_cache.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/cache_file.h"
#include "platform/engine/fnv1a.h"
#include "platform/engine/log.h"

namespace rl {
namespace {

constexpr char kMagic[8] = {'R', 'L', 'M', 'T', 'R', 'E', 'E', '1'};
constexpr std::uint32_t kKeyVersion = 1;  // raise when the tree built for the same mesh changes

/// What precedes Bullet's serialized tree; 64 bytes, so the tree stays 16-byte aligned.
struct Header {
    char magic[8];
    std::uint64_t key;
    float aabb_min[3];
    float aabb_max[3];
    std::uint64_t tree_size;
    std::uint64_t tree_checksum;
    // The fields above take 8 + 8 + 12 + 12 + 8 + 8 = 56 bytes; these 8 fill the header to 64.
    std::uint8_t padding[8];
};
static_assert(sizeof(Header) == 64);

std::uint64_t key_of(std::span<const btScalar> vertices, std::span<const int> indices) {
    Fnv1a h;
    // The serialized form depends on more than the mesh, so a new key version, Bullet version or
    // scalar size leads to another file name.
    h.add(kKeyVersion);
    h.add(btGetVersion());
    h.add(sizeof(btScalar));
    // Hashing the counts makes the border between vertices and indices part of the key.
    h.add(vertices.size());
    h.add_all(vertices);
    h.add(indices.size());
    h.add_all(indices);
    return h.value();
}

std::uint64_t checksum(std::span<const std::byte> bytes) {
    Fnv1a h;
    h.add_bytes(bytes);
    return h.value();
}

std::uint64_t key_in_name(const std::filesystem::path& file) {
    unsigned long long key = 0;
    // A name that does not fit the pattern gives 0.
    return std::sscanf(file.filename().string().c_str(), "meshtree-%16llx.bin", &key) == 1 ? key : 0;
}

}  // namespace

std::filesystem::path MeshTree::file_for(const std::filesystem::path& folder, std::span<const btScalar> vertices,
                                         std::span<const int> indices) {
    char name[40];
    // The name takes 9 + 16 + 4 characters and a terminator, 30 in all, which fits the buffer.
    // Zero padding keeps the length fixed.
    std::snprintf(name, sizeof(name), "meshtree-%016llx.bin", static_cast<unsigned long long>(key_of(vertices, indices)));
    return folder / name;
}

MeshTree::~MeshTree() {
    // The tree was constructed inside buffer_, so its destructor is called by hand, and before the
    // memory under it is freed.
    if (bvh_ != nullptr) bvh_->~btOptimizedBvh();
    btAlignedFree(buffer_);
}

std::unique_ptr<MeshTree> MeshTree::load(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is the normal first run and gives no warning. With ec, an error in the lookup
    // does not throw and also counts as missing.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    std::string why;
    if (const auto bytes = read_cache_file(file, why)) {
        Header header{};
        if (bytes->size() >= sizeof(Header)) std::memcpy(&header, bytes->data(), sizeof(Header));
        // The min keeps subspan in range for a short file: 40 bytes give offset 40 and an empty
        // tree, and the size check below then rejects the file.
        const std::span<const std::byte> tree = std::span(*bytes).subspan(std::min(bytes->size(), sizeof(Header)));
        if (bytes->size() < sizeof(Header) || std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) {
            why = "it is not a collision tree file";
        } else if (header.key != key_in_name(file)) {
            why = "it was made from another mesh";
        } else if (header.tree_size != tree.size() || header.tree_checksum != checksum(tree)) {
            why = "it is damaged";
        } else {
            // The constructor is private, which rules out make_unique. If Bullet refuses the tree,
            // this owner frees the buffer.
            std::unique_ptr<MeshTree> loaded(new MeshTree());
            loaded->buffer_ = btAlignedAlloc(tree.size(), 16);
            std::memcpy(loaded->buffer_, tree.data(), tree.size());
            // Bullet uses the bytes where they lie, so they must be aligned and live as long as
            // the tree. The false means no byte swapping.
            loaded->bvh_ = btOptimizedBvh::deSerializeInPlace(loaded->buffer_, static_cast<unsigned>(tree.size()), false);
            if (loaded->bvh_ != nullptr) {
                loaded->aabb_min = btVector3(header.aabb_min[0], header.aabb_min[1], header.aabb_min[2]);
                loaded->aabb_max = btVector3(header.aabb_max[0], header.aabb_max[1], header.aabb_max[2]);
                return loaded;
            }
            why = "Bullet could not read the tree";
        }
    }
    log::warning("Collision tree cache " + file.string() + " is unusable (" + why + "); rebuilding it.");
    return nullptr;
}

void MeshTree::save(const std::filesystem::path& file, btBvhTriangleMeshShape& shape) {
    const btOptimizedBvh* bvh = shape.getOptimizedBvh();
    if (bvh == nullptr) return;
    const unsigned size = bvh->calculateSerializeBufferSize();
    // Bullet serializes into 16-byte aligned memory, which a byte vector does not promise, so the
    // tree is built here and then copied behind the header.
    void* aligned = btAlignedAlloc(size, 16);
    const bool serialized = bvh->serializeInPlace(aligned, size, false);
    std::vector<std::byte> bytes(sizeof(Header) + size);
    std::memcpy(bytes.data() + sizeof(Header), aligned, size);
    btAlignedFree(aligned);
    if (!serialized) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.key = key_in_name(file);
    for (int i = 0; i < 3; ++i) {
        header.aabb_min[i] = shape.getLocalAabbMin()[i];
        header.aabb_max[i] = shape.getLocalAabbMax()[i];
    }
    header.tree_size = size;
    // Covers the bytes after the header, the same range load hashes.
    header.tree_checksum = checksum(std::span(bytes).subspan(sizeof(Header)));
    std::memcpy(bytes.data(), &header, sizeof(Header));
    if (std::string why; !write_cache_file(file, bytes, why)) {
        log::warning("Collision tree cache " + file.string() + " could not be written (" + why +
                     "); the tree will be built again next time.");
    }
}

}  // namespace rl
