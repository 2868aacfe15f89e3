// The collision trees of large triangle meshes kept in the data folder: a second world loads the
// tree the first one wrote, and a damaged or foreign file is reported and rebuilt.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

/// Rolling ground of `cells` × `cells` one-metre cells, two triangles each, facing up.
ShapeDesc ground(int cells, float wave = 1.0f) {
    std::vector<Vec3> vertices;
    // Vertices go row by row, so the one at (x, z) has index z * row + x, with cells + 1 vertices
    // to a row.
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) vertices.push_back({x, wave * std::sin(0.3f * x) * std::cos(0.2f * z), z});
    }
    std::vector<std::uint32_t> indices;
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * row + x;
            // Each triangle steps to +Z before +X, which makes its normal point up; the other
            // order would turn the ground away from the rays above.
            indices.insert(indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
    return ShapeDesc::mesh(std::move(vertices), std::move(indices));
}

constexpr int kCells = 48;  // 4608 triangles: large enough to be kept

/// A world whose trees are kept in `folder`, holding the ground; the heights rays find on it.
std::vector<float> heights_seen(const std::filesystem::path& folder, const ShapeDesc& shape = ground(kCells)) {
    PhysicsSettings settings;
    settings.mesh_cache_dir = folder;
    // The world lives only for this call, so each call has to get its tree from the folder or
    // build it anew.
    PhysicsWorld world(settings);
    EXPECT_NE(world.add_collider(shape, Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0, nullptr, "Ground"), kNoCollider);
    std::vector<float> heights;
    // 7 × 9 = 63 rays at uneven spacing, so they meet the cells at different places. Each runs
    // from y = 10 to y = −10, past the waves on both sides.
    for (float x = 0.5f; x < kCells; x += 7.3f) {
        for (float z = 0.5f; z < kCells; z += 5.9f) {
            const auto hit = world.raycast({x, 10.0f, z}, {0, -1, 0}, 20.0f, LayerMask::all());
            // A miss keeps its slot as NAN so that indices still match between runs. NAN is
            // unequal to itself, so comparing two lists with == also fails if both runs miss.
            heights.push_back(hit ? hit->point.y : NAN);
        }
    }
    return heights;
}

// Fails the test unless exactly one file is there, but still returns, with an empty path when the
// folder holds nothing.
std::filesystem::path only_file(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path() : files.front();
}

std::vector<char> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next world opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(MeshTreeCache, ASecondWorldLoadsTheTreeTheFirstWroteAndFindsTheSameGround) {
    const TempFolder folder;
    const std::vector<float> built = heights_seen(folder.path());
    const std::filesystem::path file = only_file(folder.path());
    const auto written = std::filesystem::last_write_time(file);

    // Capturing starts after the first world is done, so only messages from the second count.
    const LogCapture log;
    const std::vector<float> loaded = heights_seen(folder.path());
    EXPECT_FALSE(log.contains("Collision tree cache"));
    // Equal heights alone would not prove a load, since a rebuilt tree finds the same ground; the
    // unchanged write time does.
    EXPECT_EQ(std::filesystem::last_write_time(file), written) << "the tree was built and written again";
    ASSERT_EQ(loaded.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_FALSE(std::isnan(loaded[i])) << "ray " << i << " fell through";
        EXPECT_FLOAT_EQ(loaded[i], built[i]) << "ray " << i;
    }
}

struct TreeDamage {
    const char* name;
    // Edits the saved file's bytes in place.
    std::function<void(std::vector<char>&)> damage;
};

class MeshTreeCacheDamage : public testing::TestWithParam<TreeDamage> {};

// Three worlds share one folder: the first writes the tree, the second meets the damaged file and
// must report it yet see the same ground, the third must load what the second wrote back.
TEST_P(MeshTreeCacheDamage, IsReportedAndRebuilt) {
    const TempFolder folder;
    const std::vector<float> built = heights_seen(folder.path());
    const std::filesystem::path file = only_file(folder.path());
    std::vector<char> bytes = read_bytes(file);
    GetParam().damage(bytes);
    write_bytes(file, bytes);

    LogCapture log;
    EXPECT_EQ(heights_seen(folder.path()), built);
    EXPECT_TRUE(log.contains("Collision tree cache " + file.string() + " is unusable"));
    // Drops the second world's report, which would otherwise fail the check on the third.
    log.clear();
    heights_seen(folder.path());
    EXPECT_FALSE(log.contains("Collision tree cache")) << "the rebuilt tree was written back";
}

// The tree of other ground, saved under this ground's name.
void other_ground(std::vector<char>& bytes) {
    const TempFolder other;
    // Same cell count but waves twice as high: the result is an intact tree of a mesh with as many
    // triangles, so only a check against the geometry itself can turn it down.
    heights_seen(other.path(), ground(kCells, 2.0f));
    bytes = read_bytes(only_file(other.path()));
}

// The damage ranges from nothing left to a single changed byte in the middle, which keeps the
// file's length and so cannot be found by size alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshTreeCacheDamage,
    testing::Values(TreeDamage{"Empty", [](std::vector<char>& b) { b.clear(); }},
                    TreeDamage{"Truncated", [](std::vector<char>& b) { b.resize(b.size() - 9); }},
                    TreeDamage{"FlippedByte", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x5a; }},
                    TreeDamage{"Text", [](std::vector<char>& b) { b.assign(64, 'x'); }},
                    TreeDamage{"OtherGround", other_ground}),
    CaseName{});

}  // namespace
}  // namespace rl
