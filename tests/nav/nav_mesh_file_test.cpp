/*
 * Turns meshes into bytes and back, and checks that a sound file gives an equal, walkable mesh
 * while a damaged one is refused with a reason. Damage is applied at fixed offsets in the saved
 * bytes, so the constants below must follow the layout that serialize writes. Changes inside the
 * payload are followed by a new checksum when a test is after the checks that come later. Meshes
 * loaded from the fuzzing inputs are also walked on, since loading alone wouldn't use their links
 * and polygons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/engine/fnv1a.h"
#include "platform/nav/nav_mesh.h"
#include "tests/nav/nav_test_world.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"

namespace rl {
namespace {

using test::build_or_fail;
using test::plane_with_wall;

// Where things sit in a saved mesh: a 32-byte file header, then the payload, whose first tile's
// Detour data starts after 36 bytes of mesh parameters and 12 of tile header.
constexpr std::size_t kFileHeader = 32;
// The checksum fills the last eight header bytes, 24 to 31, right behind the payload length at 16
// to 23.
constexpr std::size_t kChecksumAt = 24;
constexpr std::size_t kFirstTileData = kFileHeader + 36 + 12;
// In Detour's tile header the polygon count follows six 4-byte fields, hence 24. With the tile
// data starting at 32 + 36 + 12 = 80, it sits at byte 104.
constexpr std::size_t kTilePolyCountAt = kFirstTileData + 24;

// The sum covers the payload only, so it must be renewed after the last change there. The bytes
// must hold at least a full header, because subspan doesn't check its offset.
void reseal(std::vector<std::byte>& bytes) {
    Fnv1a checksum;
    checksum.add_bytes(std::span<const std::byte>(bytes).subspan(kFileHeader));
    const std::uint64_t value = checksum.value();
    std::memcpy(bytes.data() + kChecksumAt, &value, sizeof(value));
}

TEST(NavMeshFile, RoundTripGivesTheSameMesh) {
    NavBuildSettings settings;
    settings.tile_size = 32;  // several tiles, so their links must come back too
    const NavMesh built = build_or_fail(plane_with_wall(), settings);
    const NavMeshResult loaded = NavMesh::deserialize(built.serialize());
    ASSERT_TRUE(loaded) << loaded.error;
    // If the settings ever gave a single tile, the walk below would prove nothing about links
    // between tiles.
    EXPECT_GT(built.tile_count(), 1);
    EXPECT_EQ(loaded.mesh->tile_count(), built.tile_count());
    EXPECT_EQ(loaded.mesh->polygon_count(), built.polygon_count());
    EXPECT_FLOAT_EQ(loaded.mesh->walkable_area(), built.walkable_area());
    EXPECT_EQ(loaded.mesh->source_key(), built.source_key());

    // The loaded tiles are joined up: an agent crosses several of them around the wall.
    NavCrowd crowd(*loaded.mesh);
    const AgentId agent = crowd.add_agent(Vec3(0.0f, 0.0f, -8.0f), {.speed = 6.0f, .acceleration = 60.0f});
    ASSERT_TRUE(crowd.set_destination(agent, Vec3(0.0f, 0.0f, 8.0f)));
    EXPECT_GT(test::run_until_arrived(crowd, agent, 20.0f), 0.0f);
    const Vec3 end = crowd.position(agent);
    EXPECT_LT(std::hypot(end.x, end.z - 8.0f), 0.15f);
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::byte>&)> damage;
    const char* message;  // part of the error
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class NavMeshFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(NavMeshFileDamage, IsRejectedWithAReason) {
    std::vector<std::byte> bytes = build_or_fail(plane_with_wall()).serialize();
    GetParam().damage(bytes);
    // The result is tested for failure and for its reason, so a file refused by the wrong check
    // fails as well.
    const NavMeshResult result = NavMesh::deserialize(bytes);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
}

// Each case leaves the earlier checks satisfied to reach its own: the cut and the extra byte keep
// the header intact, and the flipped bit keeps the length right. Without resealing, the last two
// would end at the checksum and never get to the tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshFileDamage,
    testing::Values(
        DamageCase{"Empty", [](std::vector<std::byte>& b) { b.clear(); }, "too short"},
        DamageCase{"CutInHalf", [](std::vector<std::byte>& b) { b.resize(b.size() / 2); }, "bytes, not the"},
        DamageCase{"OneByteMore", [](std::vector<std::byte>& b) { b.push_back(std::byte{0}); }, "bytes, not the"},
        DamageCase{"NotOurs", [](std::vector<std::byte>& b) { b[0] = std::byte{'X'}; }, "not a navigation mesh"},
        DamageCase{"OtherVersion", [](std::vector<std::byte>& b) { b[4] = std::byte{99}; }, "another version"},
        DamageCase{"FlippedBit", [](std::vector<std::byte>& b) { b[b.size() / 2] ^= std::byte{0x10}; }, "checksum"},
        DamageCase{"ResealedTileWithHugePolygonCount",
                   [](std::vector<std::byte>& b) {
                       // The largest 32-bit signed value, so any size worked out from it in 32
                       // bits would overflow.
                       const std::int32_t huge = 0x7fffffff;
                       std::memcpy(b.data() + kTilePolyCountAt, &huge, sizeof(huge));
                       reseal(b);
                   },
                   "broken header"},
        DamageCase{"ResealedTileThatIsNotDetour",
                   [](std::vector<std::byte>& b) {
                       // The first byte of the tile's magic number, by which Detour knows its own
                       // data.
                       b[kFirstTileData] = std::byte{'Z'};
                       reseal(b);
                   },
                   "not a Detour tile"}),
    CaseName{});

// Inputs that once crashed the fuzzer (fuzz/navmesh_fuzz.cpp), run the same way: their length
// and checksum are made right first, so the damage behind them is reached.
TEST(NavMeshFile, FuzzFindingsLoadOrFailWithAReason) {
    // The macro has to be a string literal, as it is joined to the path at compile time. A missing
    // folder makes the iterator below throw.
    const std::filesystem::path folder = RIDGELINE_SOURCE_ROOT "/tests/fixtures/fuzz/navmesh";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string raw = read_bytes(entry.path());
        std::vector<std::byte> bytes(raw.size());
        std::memcpy(bytes.data(), raw.data(), raw.size());
        // Shorter inputs go in unchanged, since they have no room for the length and checksum.
        if (bytes.size() >= kFileHeader) {
            const std::uint64_t length = bytes.size() - kFileHeader;
            std::memcpy(bytes.data() + kChecksumAt - sizeof(length), &length, sizeof(length));
            reseal(bytes);
        }
        const NavMeshResult result = NavMesh::deserialize(bytes);
        // Either outcome is fine for these inputs, as long as a refusal says why.
        if (!result) {
            EXPECT_FALSE(result.error.empty());
        } else {
            NavCrowd crowd(*result.mesh);
            const auto start = result.mesh->nearest_point(Vec3(0.0f), Vec3(50.0f));
            // The agent may not be placed on a damaged mesh; set_destination then gets an invalid
            // id and just returns false.
            if (start) crowd.set_destination(crowd.add_agent(*start), Vec3(10.0f, 0.0f, 10.0f));
            // Two seconds of walking in coarse steps make the crowd search and follow the loaded
            // polygons.
            for (int step = 0; step < 20; ++step) crowd.update(0.1f);
        }
        ++files;
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace rl
