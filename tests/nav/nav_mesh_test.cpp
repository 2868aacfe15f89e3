/*
 * Checks navigation meshes from end to end: a small NavGeometry is assembled by hand, turned into
 * a mesh, and then asked about areas, points and paths whose answers follow from the map's
 * measurements. Most tests go through build_or_fail, so a failed build ends the test with its
 * message; the bad-input suite calls NavMesh::build directly because there the failure is the
 * result under test. Expected values are mostly ranges or points well clear of an edge, since the
 * mesh keeps a margin from walls and rims that is known only roughly.
 */
#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/nav/nav_test_world.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

using test::build_or_fail;
using test::plane_with_wall;

TEST(NavMeshBuild, PlaneWithWallHasTheGroundMinusTheWallAndMargins) {
    const NavMesh mesh = build_or_fail(plane_with_wall());
    // Walls and outer edges lose between the agent radius (0.5 m) and about twice that.
    const auto area_with_margin = [](float m) {
        // The ground shrinks by m on every side while the 10 × 2 m wall grows by m. For m = 1 that
        // is 28 × 28 − 12 × 4 = 736 m², for m = 0.5 it is 29 × 29 − 11 × 3 = 808 m².
        return (30.0f - 2.0f * m) * (30.0f - 2.0f * m) - (10.0f + 2.0f * m) * (2.0f + 2.0f * m);
    };
    // A wider margin leaves less area, so the 1 m margin gives the lower bound and the 0.5 m
    // margin the upper one.
    EXPECT_GT(mesh.walkable_area(), area_with_margin(1.0f));
    EXPECT_LT(mesh.walkable_area(), area_with_margin(0.5f));
    EXPECT_GE(mesh.tile_count(), 1);
    EXPECT_GT(mesh.polygon_count(), 0);
}

TEST(NavMeshBuild, LargeMapSplitsIntoTilesThatCoverIt) {
    NavGeometry geometry;
    geometry.add_ground(-50.0f, -50.0f, 50.0f, 50.0f);
    NavBuildSettings settings;
    settings.tile_size = 32;  // 9.6 m tiles: 11 × 11 of them
    const NavMesh mesh = build_or_fail(geometry, settings);
    // 100 m / 9.6 m is 10.4, rounded up to 11 a side; the last row and column are only partly
    // filled but still count.
    EXPECT_EQ(mesh.tile_count(), 121);
    // 98 m a side means a 1 m margin at each rim. The 3% tolerance (about 288 m²) also admits a
    // 0.5 m margin, 99 × 99 = 9801 m², but not the loss of a full tile row.
    EXPECT_NEAR(mesh.walkable_area(), 98.0f * 98.0f, 98.0f * 98.0f * 0.03f);
}

TEST(NavMeshBuild, ThreadCountDoesNotChangeTheMesh) {
    NavBuildSettings one;
    one.build_threads = 1;
    // Small tiles give the threads something to share: 30 m of ground at 9.6 m a tile makes 4 × 4
    // tiles. With a single tile the comparison would prove little.
    one.tile_size = 32;
    NavBuildSettings many = one;
    many.build_threads = 4;
    // Comparing the serialized form catches differences in tile or polygon order too, which equal
    // areas or counts would hide.
    EXPECT_EQ(build_or_fail(plane_with_wall(), one).serialize(), build_or_fail(plane_with_wall(), many).serialize());
}

TEST(NavMeshBuild, RotatedBoxCutsItsOwnFootprint) {
    NavGeometry geometry;
    geometry.add_ground(-15.0f, -15.0f, 15.0f, 15.0f);
    // Turning +X by 45° about +Y points the 12 m side towards (+x, −z). The points tested along it
    // are 4.24 m from the centre, inside the half length of 6 m. The points across it are equally
    // far out but well past the half width of 1.5 m. A turn the wrong way would swap the answers,
    // and an axis-aligned bounding box, reaching about 5.3 m each way, would block all four.
    geometry.add_box({Vec3(0.0f, 2.0f, 0.0f), Vec3(6.0f, 2.0f, 1.5f), angle_axis(45.0f, kUp)});
    const NavMesh mesh = build_or_fail(geometry);
    // Along the box's diagonal it is solid; across it, a little off the diagonal, it is open.
    EXPECT_FALSE(mesh.is_on_mesh(Vec3(3.0f, 0.0f, -3.0f), 0.5f));
    EXPECT_FALSE(mesh.is_on_mesh(Vec3(-3.0f, 0.0f, 3.0f), 0.5f));
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(3.0f, 0.0f, 3.0f), 0.5f));
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(-3.0f, 0.0f, -3.0f), 0.5f));
}

TEST(NavMeshBuild, GroundInsideATallBoxIsSolidAndItsTopIsWalkable) {
    NavGeometry geometry;
    geometry.add_ground(-15.0f, -15.0f, 15.0f, 15.0f);
    // Room for an agent inside: only the box's solid inside keeps the ground there off the mesh.
    geometry.add_box({Vec3(0.0f, 2.5f, 0.0f), Vec3(4.0f, 2.5f, 4.0f)});
    const NavMesh mesh = build_or_fail(geometry);
    // The vertical reach of 1 m stops far below the box's top at y = 5, so the walkable top cannot
    // answer for the ground underneath it.
    EXPECT_FALSE(mesh.is_on_mesh(Vec3(0.0f, 0.0f, 0.0f), 1.0f));
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(0.0f, 5.0f, 0.0f), 0.3f));
    // Two metres outside the box's face at z = 4, hence beyond the margin: the box must block its
    // own footprint and no more.
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(0.0f, 0.0f, 6.0f), 0.3f));
}

struct OnMeshCase {
    const char* name;
    Vec3 position;
    float max_vertical;
    bool on_mesh;
};

TEST(NavMeshQuery, OnMeshTellsGroundFromWallsEdgesAndAir) {
    const NavMesh mesh = build_or_fail(plane_with_wall());
    // Distances are chosen around the 0.5 m limits. A height of 0.4 m is within max_vertical. The
    // point at z = 1.2 is 0.2 m from the wall's face and x = 14.9 is 0.1 m from the rim, both
    // closer than the agent radius. NaN has to come out as off the mesh.
    const OnMeshCase cases[] = {
        {"open ground", {0.0f, 0.0f, -8.0f}, 0.5f, true},
        {"a little above the ground", {3.0f, 0.4f, 8.0f}, 0.5f, true},
        {"high above the ground", {0.0f, 10.0f, -8.0f}, 0.5f, false},
        {"below the ground", {0.0f, -3.0f, -8.0f}, 0.5f, false},
        {"inside the wall", {0.0f, 0.0f, 0.0f}, 0.5f, false},
        {"hugging the wall", {0.0f, 0.0f, 1.2f}, 0.5f, false},
        {"at the map's rim", {14.9f, 0.0f, 0.0f}, 0.5f, false},
        {"far away", {100.0f, 0.0f, 100.0f}, 0.5f, false},
        {"not a number", {NAN, 0.0f, 0.0f}, 0.5f, false},
    };
    for (const OnMeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mesh.is_on_mesh(c.position, c.max_vertical), c.on_mesh);
    }
}

TEST(NavMeshQuery, NearestPointSnapsOntoTheMeshWithinReach) {
    const NavMesh mesh = build_or_fail(plane_with_wall());

    // The second argument is how far to search along each axis. The point hangs 5 m up, so the
    // vertical reach must exceed that; with open ground straight below, x and z should come back
    // unchanged, while y is allowed the mesh's coarser height.
    const auto from_above = mesh.nearest_point(Vec3(2.0f, 5.0f, -8.0f), Vec3(1.0f, 10.0f, 1.0f));
    ASSERT_TRUE(from_above);
    EXPECT_NEAR(from_above->x, 2.0f, 1e-3f);
    EXPECT_NEAR(from_above->y, 0.0f, 0.25f);
    EXPECT_NEAR(from_above->z, -8.0f, 1e-3f);

    const auto from_inside_wall = mesh.nearest_point(Vec3(0.0f, 0.0f, 0.3f), Vec3(3.0f, 3.0f, 3.0f));
    ASSERT_TRUE(from_inside_wall);
    // From z = 0.3 the +Z face is 0.7 m away and the −Z face 1.3 m, so the snap must go to the +Z
    // side. The wall's top, 2 m up, is farther than the ground's edge there, which lies between z
    // = 1.5 and z = 2.
    EXPECT_GT(from_inside_wall->z, test::kWallHalf.z);
    EXPECT_TRUE(mesh.is_on_mesh(*from_inside_wall, 0.5f));

    // The ground ends at 15, far beyond the 3 m reach, so the result is empty rather than the
    // closest point at any distance.
    EXPECT_FALSE(mesh.nearest_point(Vec3(100.0f, 0.0f, 100.0f), Vec3(3.0f, 3.0f, 3.0f)));
}

// One way to break an otherwise valid build. `spoil` edits a fresh map and default settings in
// place, so the expected message can be put down to that one change.
struct BadInputCase {
    const char* name;
    std::function<void(NavGeometry&, NavBuildSettings&)> spoil;
    const char* message;  // part of the error
};

// gtest finds this by argument-dependent lookup and uses it to print the parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

class NavMeshBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(NavMeshBadInput, FailsWithAMessageThatSaysWhat) {
    NavGeometry geometry = plane_with_wall();
    NavBuildSettings settings;
    GetParam().spoil(geometry, settings);
    const NavMeshResult result = NavMesh::build(geometry, settings);
    EXPECT_FALSE(result);
    // Only a fragment is compared, so the wording around it may change. The full error is printed
    // when the fragment is absent.
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
}

// Ground whose only triangles face down.
void face_down(NavGeometry& g, NavBuildSettings&) {
    // Starts from nothing: the wall already in the map has an upward-facing top that could still
    // be walkable.
    g = NavGeometry{};
    g.add_ground(-5.0f, -5.0f, 5.0f, 5.0f);
    // Swapping two corners of a triangle reverses its winding and so its normal; indices 0–2 are
    // the first triangle and 3–5 the second.
    std::swap(g.indices[1], g.indices[2]);
    std::swap(g.indices[4], g.indices[5]);
}

// Most cases change one thing in the plane with a wall, so indices such as box 0 or vertex 2 refer
// to that map. Cases that need a map with nothing walkable replace the geometry altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    testing::Values(
        BadInputCase{"NoTriangles", [](NavGeometry& g, NavBuildSettings&) { g = NavGeometry{}; }, "no triangles"},
        BadInputCase{"IndicesNotInThrees", [](NavGeometry& g, NavBuildSettings&) { g.indices.push_back(0); },
                     "not a multiple of 3"},
        BadInputCase{"IndexOutOfRange", [](NavGeometry& g, NavBuildSettings&) { g.indices[4] = 9999; },
                     "geometry index 4 is 9999"},
        BadInputCase{"VertexNotANumber", [](NavGeometry& g, NavBuildSettings&) { g.vertices[2].y = NAN; },
                     "vertex 2 is not a finite number"},
        BadInputCase{"InsideOutBox", [](NavGeometry& g, NavBuildSettings&) { g.boxes[0].half_extents.y = -1.0f; },
                     "box 0"},
        BadInputCase{"BoxNotANumber", [](NavGeometry& g, NavBuildSettings&) { g.boxes[0].rotation.w = NAN; }, "box 0"},
        BadInputCase{"ZeroCellSize", [](NavGeometry&, NavBuildSettings& s) { s.cell_size = 0.0f; }, "cell_size"},
        BadInputCase{"VerticalSlopeLimit", [](NavGeometry&, NavBuildSettings& s) { s.max_slope = 90.0f; }, "max_slope"},
        BadInputCase{"TinyTiles", [](NavGeometry&, NavBuildSettings& s) { s.tile_size = 4; }, "tile_size"},
        BadInputCase{"GroundFacingDown", face_down, "nothing in the geometry is walkable"},
        BadInputCase{"OnlyAWall",
                     [](NavGeometry& g, NavBuildSettings&) {
                         g = NavGeometry{};
                         // Both triangles lie in the plane z = 0, so they stand upright and exceed
                         // any slope limit below 90°.
                         const Vec3 wall[] = {{0, 0, 0}, {0, 3, 0}, {5, 3, 0}, {5, 0, 0}};
                         const std::uint32_t tris[] = {0, 1, 2, 0, 2, 3};
                         g.add_mesh(wall, tris);
                     },
                     "nothing in the geometry is walkable"},
        BadInputCase{"MapTooLargeForItsTiles",
                     [](NavGeometry& g, NavBuildSettings& s) {
                         // 10 km of ground at 16 cells of 0.3 m, 4.8 m a tile, needs about 2084 ×
                         // 2084 tiles, over four million.
                         g.add_ground(-5000.0f, -5000.0f, 5000.0f, 5000.0f);
                         s.tile_size = 16;
                     },
                     "raise tile_size"}),
    CaseName{});

TEST(NavGeometry, FlatBoxIsWalkableGround) {
    NavGeometry geometry;
    // A half height of 0 leaves a 20 × 20 m sheet without volume, which must still count as a
    // surface to stand on.
    geometry.add_box({Vec3(0.0f), Vec3(10.0f, 0.0f, 10.0f)});
    const NavMesh mesh = build_or_fail(geometry);
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(2.0f, 0.0f, -3.0f), 0.3f));
}

TEST(NavGeometry, MirroredMeshStillFacesUp) {
    const Vec3 quad[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    const std::uint32_t tris[] = {0, 1, 2, 0, 2, 3};
    NavGeometry geometry;
    // The quad faces up as written. Scaling X by −1 moves it to x from −10 to 0 and also reverses
    // its winding, so add_mesh has to turn the triangles back or the ground would face down and
    // give no mesh.
    geometry.add_mesh(quad, tris, glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f)));
    const NavMesh mesh = build_or_fail(geometry);
    EXPECT_TRUE(mesh.is_on_mesh(Vec3(-5.0f, 0.0f, 5.0f), 0.5f));
}

TEST(NavMeshPath, GoesRoundTheWallOverTheMesh) {
    const NavMesh mesh = test::build_or_fail(test::plane_with_wall());
    const Vec3 start(0.0f, 0.0f, -8.0f), goal(0.0f, 0.0f, 8.0f);
    const std::vector<Vec3> path = mesh.find_path(start, goal, Vec3(1.0f, 2.0f, 1.0f));
    // Start, goal and at least one corner between them.
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(distance(path.front(), start), 0.5f);
    EXPECT_LT(distance(path.back(), goal), 0.5f);
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += distance(path[i - 1], path[i]);
        // The narrow sideways reach of 0.1 m makes this a check that each corner lies on the mesh,
        // not merely near it.
        EXPECT_TRUE(mesh.nearest_point(path[i], Vec3(0.1f, 1.0f, 0.1f))) << "corner " << i;
    }
    // The straight line is 16 m. Even hugging the bare wall's corners at x = ±5 the way round
    // takes about 19.2 m.
    EXPECT_GT(length, 16.5f);
    // Both ends are first looked up within the given reach; 50 m up there is nothing within 1 m,
    // so the path is empty instead of leading to the nearest ground.
    EXPECT_TRUE(mesh.find_path(start, Vec3(0.0f, 50.0f, 0.0f), Vec3(1.0f)).empty()) << "a goal off the mesh";
}

}  // namespace
}  // namespace rl
