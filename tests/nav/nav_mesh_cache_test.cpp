/*
 * Builds meshes through a cache folder and checks when the stored file is used, replaced or done
 * without. The file name is derived from the geometry and the settings, so a test can work out
 * where the file lies, damage it and build again. A bad file or an unwritable folder must never
 * cost the caller the mesh: it is built anew and the trouble is only logged. Each test works in a
 * temporary folder of its own, so none finds a file left by another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>

#include "platform/engine/log.h"
#include "platform/nav/nav_mesh.h"
#include "tests/nav/nav_test_world.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

using test::plane_with_wall;
using test::TempDir;

// Asks for the name with the same geometry and settings as the build; with others it would point
// to a file the build never touches.
std::filesystem::path cache_file(const TempDir& dir, const NavGeometry& geometry, const NavBuildSettings& settings) {
    return dir.path() / NavMesh::cache_file_name(geometry, settings);
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    // Truncating matters for the cases that shorten the file, which would otherwise keep the old
    // end behind the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::byte> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration. A file that can't be opened gives an empty result.
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

TEST(NavMeshCache, SecondBuildLoadsTheFileTheFirstWrote) {
    const TempDir dir;
    const NavGeometry geometry = plane_with_wall();
    const NavMeshResult first = NavMesh::build_cached(geometry, {}, dir.path());
    ASSERT_TRUE(first) << first.error;
    EXPECT_FALSE(first.loaded_from_cache);
    EXPECT_TRUE(std::filesystem::exists(cache_file(dir, geometry, {})));

    const NavMeshResult second = NavMesh::build_cached(geometry, {}, dir.path());
    ASSERT_TRUE(second) << second.error;
    EXPECT_TRUE(second.loaded_from_cache);
    // The area stands in for comparing the two meshes in full.
    EXPECT_FLOAT_EQ(second.mesh->walkable_area(), first.mesh->walkable_area());
}

TEST(NavMeshCache, FileNameFollowsGeometryAndSettingsButNotThreads) {
    const NavGeometry geometry = plane_with_wall();
    const NavBuildSettings base;
    NavBuildSettings wider = base;
    wider.agent_radius = 0.6f;
    NavBuildSettings threads = base;
    // The number of threads changes how the mesh is built but not what is built, so machines with
    // different settings can share a file.
    threads.build_threads = 3;
    NavGeometry moved = geometry;
    // A shift of a hundredth already counts as another map, so a small edit can't bring back an
    // outdated mesh.
    moved.boxes[0].center.x += 0.01f;

    const std::string name = NavMesh::cache_file_name(geometry, base);
    EXPECT_NE(NavMesh::cache_file_name(geometry, wider), name);
    EXPECT_NE(NavMesh::cache_file_name(moved, base), name);
    EXPECT_EQ(NavMesh::cache_file_name(geometry, threads), name);
}

struct CacheDamageCase {
    const char* name;
    std::function<void(std::vector<std::byte>&)> damage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case's name instead of the raw bytes of the object.
void PrintTo(const CacheDamageCase& c, std::ostream* out) { *out << c.name; }

class NavMeshCacheDamage : public testing::TestWithParam<CacheDamageCase> {};

TEST_P(NavMeshCacheDamage, IsRebuiltAndOverwritten) {
    const TempDir dir;
    const NavGeometry geometry = plane_with_wall();
    const std::filesystem::path path = cache_file(dir, geometry, {});
    // Run only to get an intact file to damage.
    ASSERT_TRUE(NavMesh::build_cached(geometry, {}, dir.path()));
    std::vector<std::byte> bytes = read_bytes(path);
    GetParam().damage(bytes);
    write_bytes(path, bytes);

    // The capture starts after the first build, so the messages found below come from the second
    // one.
    const LogCapture log;
    const NavMeshResult rebuilt = NavMesh::build_cached(geometry, {}, dir.path());
    ASSERT_TRUE(rebuilt) << rebuilt.error;
    EXPECT_FALSE(rebuilt.loaded_from_cache);
    EXPECT_TRUE(log.contains("is unusable")) << "the damaged cache file is reported";
    EXPECT_TRUE(log.contains(path.string()));

    // A third build tells a repaired file from one that is merely ignored and would be reported on
    // every start.
    const NavMeshResult again = NavMesh::build_cached(geometry, {}, dir.path());
    EXPECT_TRUE(again.loaded_from_cache) << "the rebuilt mesh was written back";
}

// The file of another map, saved under this map's name.
void other_map(std::vector<std::byte>& bytes) {
    NavGeometry other;
    other.add_ground(-4.0f, -4.0f, 4.0f, 4.0f);
    // These bytes are a complete and intact mesh, so checking length and checksum can't expose
    // them; the file must be matched with the geometry asked for.
    bytes = test::build_or_fail(other).serialize();
}

// The damage ranges from a file with nothing in it to one that is whole but belongs elsewhere. The
// flipped byte lies 20 from the end and leaves the length as it was, so only the content gives it
// away.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshCacheDamage,
    testing::Values(CacheDamageCase{"Empty", [](std::vector<std::byte>& b) { b.clear(); }},
                    CacheDamageCase{"Truncated", [](std::vector<std::byte>& b) { b.resize(b.size() - 7); }},
                    CacheDamageCase{"FlippedByte", [](std::vector<std::byte>& b) { b[b.size() - 20] ^= std::byte{0xff}; }},
                    CacheDamageCase{"Text",
                                    [](std::vector<std::byte>& b) {
                                        const std::string text = "not a mesh at all";
                                        b.assign(reinterpret_cast<const std::byte*>(text.data()),
                                                 reinterpret_cast<const std::byte*>(text.data() + text.size()));
                                    }},
                    CacheDamageCase{"OtherMap", other_map}),
    CaseName{});

TEST(NavMeshCache, UnwritableFolderStillGivesTheMesh) {
    const TempDir dir;
    // An ordinary file stands where the cache's parent folder would have to be, so creating the
    // folder fails whatever rights the account has.
    const std::filesystem::path blocker = dir.path() / "blocker";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // build starts.
    std::ofstream(blocker) << "a file where the cache folder should be";
    const LogCapture log;
    const NavMeshResult result = NavMesh::build_cached(plane_with_wall(), {}, blocker / "cache");
    ASSERT_TRUE(result) << result.error;
    EXPECT_FALSE(result.loaded_from_cache);
    EXPECT_TRUE(log.contains("could not be written"));
}

}  // namespace
}  // namespace rl
