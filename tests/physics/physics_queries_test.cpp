// Ray casts, sphere casts and overlaps against layer masks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/physics/physics_test_scene.h"

namespace rl::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTolerance = 1e-3f;
const LayerMask kAll = LayerMask::all();

// Measures the length of the difference, so the tolerance is a radius around the expected point
// and not a limit for each axis. A NaN in `actual` makes the distance NaN, which fails the check.
void expect_near(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

/// A closed cube of 12 triangles, half size 1, around `centre`.
ShapeDesc cube_mesh(Vec3 centre) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign on X, Y and Z. Corner 5 is binary 101, so it
        // lies at (+1, -1, +1) from the centre. The index list below relies on this numbering.
        v.push_back(centre + Vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f));
    }
    // Six indices make one face, in the order -Z, +Z, -Y, +Y, -X, +X. Changing the corner
    // numbering above would tear the cube apart.
    return ShapeDesc::mesh(v, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                               2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
}

/// Two triangles covering y = 0 for |x|, |z| <= 10, wound up or down.
ShapeDesc ground_mesh(bool facing_up) {
    std::vector<Vec3> v{{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}};
    // The edges from corner 0 to corners 2 and 1 are (20, 0, 20) and (20, 0, 0); their cross
    // product is (0, 400, 0), so this order faces up. The other list swaps two corners of each
    // triangle and faces down.
    if (facing_up) return ShapeDesc::mesh(v, {0, 2, 1, 0, 3, 2});
    return ShapeDesc::mesh(v, {0, 1, 2, 0, 2, 3});
}

using Raycast = PhysicsScene;

TEST_F(Raycast, FirstHitIsTheNearestAndAllHitsComeNearestFirst) {
    // Numbered by distance from the ray's start, not by order of adding, so the loop below can
    // compare hit i with &owners[i]. The values are never read.
    int owners[3];
    // Added far, near, middle: the order of adding must not show.
    const ColliderId far = box(Vec3(9.0f, 0.0f, 0.0f), Vec3(0.5f), 0, &owners[2]);
    const ColliderId near = box(Vec3(3.0f, 0.0f, 0.0f), Vec3(0.5f), 0, &owners[0]);
    const ColliderId middle = box(Vec3(6.0f, 0.0f, 0.0f), Vec3(0.5f), 0, &owners[1]);

    const auto first = world.raycast(Vec3(0.0f), kRight, 100.0f, kAll);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider, near);
    EXPECT_EQ(first->owner, &owners[0]);
    // The box is centred at x = 3 with half size 0.5, so its near face is at 2.5. The normal
    // points back towards the start.
    EXPECT_NEAR(first->distance, 2.5f, kTolerance);
    expect_near(first->point, Vec3(2.5f, 0.0f, 0.0f));
    expect_near(first->normal, -kRight);

    // Distances must come back in world units. If the factor 7 leaked into them, the values
    // checked below would be off by that factor.
    const auto all = world.raycast_all(Vec3(0.0f), kRight * 7.0f, 100.0f, kAll);  // direction need not be unit
    ASSERT_EQ(all.size(), 3u);
    const ColliderId order[] = {near, middle, far};
    const float distances[] = {2.5f, 5.5f, 8.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i].collider, order[i]) << i;
        EXPECT_EQ(all[i].owner, &owners[i]) << i;
        EXPECT_NEAR(all[i].distance, distances[i], kTolerance) << i;
        expect_near(all[i].point, Vec3(distances[i], 0.0f, 0.0f));
    }
    // The near faces lie at 2.5, 5.5 and 8.5. A ray of length 6 reaches two of them, and one of
    // length 2 stops short of the first.
    EXPECT_EQ(world.raycast_all(Vec3(0.0f), kRight, 6.0f, kAll).size(), 2u);
    EXPECT_TRUE(world.raycast_all(Vec3(0.0f), kRight, 2.0f, kAll).empty());
    EXPECT_FALSE(world.raycast(Vec3(0.0f), kRight, 2.0f, kAll));
}

TEST_F(Raycast, EveryColliderOfOneObjectIsReported) {
    int soldier = 0;
    const ColliderId body = world.add_collider(ShapeDesc::capsule(0.3f, 1.8f, Vec3(0.0f, 0.9f, 0.0f)),
                                               Vec3(5.0f, 0.0f, 0.0f), identity_rotation(), Vec3(1.0f), 0, &soldier);
    const ColliderId head = world.add_collider(ShapeDesc::sphere(0.15f), Vec3(6.0f, 1.6f, 0.0f), identity_rotation(),
                                               Vec3(1.0f), 0, &soldier);
    // Slanted so that it passes through the body first and the head after.
    const Vec3 from(0.0f, 1.0f, 0.0f);
    // The ray aims at the centre of the head, rising 0.6 over 6. It enters the body's side at x =
    // 4.7, where it is 1.47 high, and goes on to the head. Hits are reported for each collider,
    // even when two share an owner.
    const auto hits = world.raycast_all(from, Vec3(6.0f, 1.6f, 0.0f) - from, 20.0f, kAll);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, body);
    EXPECT_EQ(hits[1].collider, head);
    EXPECT_EQ(hits[0].owner, &soldier);
    EXPECT_EQ(hits[1].owner, &soldier);
}

// One layer and whether each of the two masks should see a collider on it.
struct MaskCase {
    int layer;
    bool seen_by_sight;      // mask 1059841
    bool seen_by_crosshair;  // mask -257
};

TEST_F(Raycast, MasksPickTheLayersTheyName) {
    // 1059841 is 1 + 1024 + 2048 + 8192 + 1048576, which sets bits 0, 10, 11, 13 and 20. -257
    // clears bit 8 alone. The table holds all of these layers, some neighbours that the first mask
    // leaves out, and 31, the sign bit.
    const MaskCase cases[] = {
        {0, true, true},   {8, false, false}, {9, false, true},  {10, true, true},  {11, true, true},
        {12, false, true}, {13, true, true},  {20, true, true},  {21, false, true}, {31, false, true},
    };
    const LayerMask sight = LayerMask::from_int(1059841);
    const LayerMask crosshair = LayerMask::from_int(-257);
    for (const MaskCase& c : cases) {
        const ColliderId wall = box(Vec3(5.0f, 0.0f, 0.0f), Vec3(0.5f, 2.0f, 2.0f), c.layer);
        // Each kind of query gets the same wall, so a query that read the mask in its own way
        // would disagree with the table.
        EXPECT_EQ(world.raycast(Vec3(0.0f), kRight, 10.0f, sight).has_value(), c.seen_by_sight) << c.layer;
        EXPECT_EQ(world.raycast(Vec3(0.0f), kRight, 10.0f, crosshair).has_value(), c.seen_by_crosshair) << c.layer;
        EXPECT_EQ(world.raycast_all(Vec3(0.0f), kRight, 10.0f, sight).size(), c.seen_by_sight ? 1u : 0u) << c.layer;
        EXPECT_EQ(world.sphere_cast(Vec3(0.0f), 0.2f, kRight, 10.0f, sight).has_value(), c.seen_by_sight) << c.layer;
        EXPECT_EQ(world.overlap_sphere(Vec3(5.0f, 0.0f, 0.0f), 0.2f, crosshair).size(), c.seen_by_crosshair ? 1u : 0u)
            << c.layer;
        // All walls stand in the same place. One left behind would answer for the next layer: the
        // wall on layer 0 would make the case for layer 8 look seen.
        world.remove_collider(wall);
    }
}

TEST_F(Raycast, MaskedOutBlockerDoesNotHideWhatLiesBehind) {
    box(Vec3(3.0f, 0.0f, 0.0f), Vec3(0.5f), 9);  // not in the sight mask
    const ColliderId target = box(Vec3(6.0f, 0.0f, 0.0f), Vec3(0.5f), 0);
    // The mask has to be applied before the nearest hit is chosen. Picking the box at 2.5 first
    // and dropping it afterwards would lose the target behind it.
    const auto hit = world.raycast(Vec3(0.0f), kRight, 10.0f, LayerMask::from_int(1059841));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, target);
}

TEST_F(Raycast, MeshCrossedAtSeveralTrianglesCountsOnceWhereTheRayEnters) {
    const ColliderId mesh = world.add_collider(cube_mesh(Vec3(0.0f)), Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0,
                                               nullptr, "Hut");
    ASSERT_NE(mesh, kNoCollider);
    const ColliderId behind = box(Vec3(5.0f, 0.0f, 0.0f), Vec3(0.5f));
    // Off the axis on purpose: the two triangles of each X face share the diagonal y = -z, and a
    // ray at y = z = 0 would run exactly through that edge.
    const Vec3 from(-10.0f, 0.3f, 0.2f);
    const auto hits = world.raycast_all(from, kRight, 100.0f, kAll);
    // The ray crosses the cube at x = -1 and again at x = 1, yet the mesh counts once. With the
    // box behind it that makes two hits, not three.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, mesh);
    // From x = -10 to the entry face at x = -1 is 9. The exit face would give 11.
    EXPECT_NEAR(hits[0].distance, 9.0f, kTolerance);
    expect_near(hits[0].normal, -kRight);
    EXPECT_EQ(hits[1].collider, behind);
    const auto first = world.raycast(from, kRight, 100.0f, kAll);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->distance, 9.0f, kTolerance);
}

TEST_F(Raycast, MeshNormalFacesTheRayWhicheverWayItIsWound) {
    for (const bool facing_up : {true, false}) {
        // A world for each winding, so that the two grounds, which fill the same plane, never meet
        // the same ray.
        PhysicsWorld local;
        local.add_collider(ground_mesh(facing_up), Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0, nullptr);
        const auto down = local.raycast(Vec3(1.0f, 5.0f, 2.0f), -kUp, 10.0f, kAll);
        ASSERT_TRUE(down) << facing_up;
        EXPECT_NEAR(down->distance, 5.0f, kTolerance);
        // Up in both cases: the normal is turned against the ray, whatever side the order of the
        // corners names as the front.
        expect_near(down->normal, kUp);
    }
}

TEST_F(Raycast, SolidTheRayStartsInsideIsNotHitButAMeshIsASurface) {
    // All three contain the origin, where the ray starts.
    const ShapeDesc solids[] = {ShapeDesc::box(Vec3(1.0f)), ShapeDesc::sphere(1.0f), ShapeDesc::capsule(0.5f, 3.0f)};
    const ColliderId wall = box(Vec3(5.0f, 0.0f, 0.0f), Vec3(0.5f));
    for (const ShapeDesc& solid : solids) {
        const ColliderId around = world.add_collider(solid, Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0, nullptr);
        const auto hit = world.raycast(Vec3(0.0f), kRight, 10.0f, kAll);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, wall);
        // The far side of the solid, where the ray leaves it, must not be listed either. Only the
        // wall remains.
        EXPECT_EQ(world.raycast_all(Vec3(0.0f), kRight, 10.0f, kAll).size(), 1u);
        // Removed before the next solid goes in, so each is tested alone with the wall.
        world.remove_collider(around);
    }
    const ColliderId hut = world.add_collider(cube_mesh(Vec3(0.0f)), Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0,
                                              nullptr);
    const auto hit = world.raycast(Vec3(0.0f, 0.3f, 0.2f), kRight, 10.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, hut);
    // From inside, the ray meets the face at x = 1, well before the wall at 4.5. That face is
    // wound to point along +X, so the normal below has been turned round to face the start.
    EXPECT_NEAR(hit->distance, 1.0f, kTolerance);
    expect_near(hit->normal, -kRight);  // facing back at the ray
}

// A shape placed at x = 5, a ray, and what should come back. On rows that expect a miss,
// `distance` and `normal` are filled with zeros and never looked at.
struct SolidCase {
    const char* name;
    ShapeDesc shape;
    Quat rotation;
    Vec3 from;
    Vec3 direction;
    float max_distance;
    bool hit;
    float distance;  // where the surface lies, when hit
    Vec3 normal;
};

TEST_F(Raycast, EachSolidIsMetExactlyWhereItsSurfaceLies) {
    const Vec3 at(5.0f, 0.0f, 0.0f);
    const Quat none = identity_rotation();
    // About 0.707. On the row that uses it the ray runs 0.2 beside the edge, and each face falls
    // back by as much as it goes sideways, so the hit lies 0.507 before the centre, at about
    // 4.493.
    const float corner = 0.5f * std::sqrt(2.0f);  // a unit box turned 45 degrees reaches this far
    // Worked examples: 0.6 off the centre of a sphere of radius 1, the surface lies sqrt(1 - 0.36)
    // = 0.8 before the centre, so 4.2. A capsule's height includes its caps: at height 3 and
    // radius 0.5 the cap centres are at y = 1 and -1. A ray at 1.3 is 0.3 above one, and sqrt(0.25
    // - 0.09) = 0.4 gives 4.6.
    const SolidCase cases[] = {
        {"sphere head-on", ShapeDesc::sphere(0.5f), none, Vec3(0.0f), kRight, 20.0f, true, 4.5f, -kRight},
        {"sphere off its centre line", ShapeDesc::sphere(1.0f), none, Vec3(0.0f, 0.6f, 0.0f), kRight, 20.0f, true, 4.2f,
         Vec3(-0.8f, 0.6f, 0.0f)},
        {"sphere passed by", ShapeDesc::sphere(1.0f), none, Vec3(0.0f, 1.01f, 0.0f), kRight, 20.0f, false, 0, {}},
        {"sphere beyond the ray's end", ShapeDesc::sphere(0.5f), none, Vec3(0.0f), kRight, 4.4f, false, 0, {}},
        {"capsule side", ShapeDesc::capsule(0.5f, 3.0f), none, Vec3(0.0f, 1.0f, 0.0f), kRight, 20.0f, true, 4.5f,
         -kRight},
        {"capsule top from above", ShapeDesc::capsule(0.5f, 3.0f), none, Vec3(5.0f, 10.0f, 0.0f), -kUp, 20.0f, true,
         8.5f, kUp},
        {"capsule cap's shoulder", ShapeDesc::capsule(0.5f, 3.0f), none, Vec3(0.0f, 1.3f, 0.0f), kRight, 20.0f, true,
         4.6f, Vec3(-0.8f, 0.6f, 0.0f)},
        {"capsule passed over", ShapeDesc::capsule(0.5f, 3.0f), none, Vec3(0.0f, 1.6f, 0.0f), kRight, 20.0f, false, 0,
         {}},
        {"capsule lying along X", ShapeDesc::capsule(0.5f, 3.0f, Vec3(0.0f), 0), none, Vec3(0.0f), kRight, 20.0f, true,
         3.5f, -kRight},
        {"upright capsule tipped over", ShapeDesc::capsule(0.5f, 3.0f), angle_axis(90.0f, kForward), Vec3(0.0f),
         kRight, 20.0f, true, 3.5f, -kRight},
        {"box turned on its edge", ShapeDesc::box(Vec3(0.5f)), angle_axis(45.0f, kUp), Vec3(0.0f, 0.0f, 0.2f), kRight,
         20.0f, true, 5.0f - (corner - 0.2f), normalize(Vec3(-1.0f, 0.0f, 1.0f))},
        {"box off its object's centre", ShapeDesc::box(Vec3(0.5f), Vec3(0.0f, 1.0f, 0.0f)), none,
         Vec3(0.0f, 1.0f, 0.0f), kRight, 20.0f, true, 4.5f, -kRight},
        {"box top from above", ShapeDesc::box(Vec3(1.0f, 0.5f, 1.0f)), none, Vec3(5.0f, 10.0f, 0.0f), -kUp, 20.0f,
         true, 9.5f, kUp},
        {"box passed by", ShapeDesc::box(Vec3(0.5f)), none, Vec3(0.0f, 0.0f, 0.51f), kRight, 20.0f, false, 0, {}},
    };
    for (const SolidCase& c : cases) {
        // Adds the row's name to any failure in this pass, including those raised inside
        // expect_near.
        SCOPED_TRACE(c.name);
        const ColliderId solid = world.add_collider(c.shape, at, c.rotation, Vec3(1.0f), 0, nullptr);
        const auto first = world.raycast(c.from, c.direction, c.max_distance, kAll);
        const auto all = world.raycast_all(c.from, c.direction, c.max_distance, kAll);
        // The single and the collecting cast must agree on whether there is a hit. ASSERT keeps
        // the checks below from reading an empty result.
        ASSERT_EQ(first.has_value(), c.hit);
        ASSERT_EQ(all.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(first->collider, solid);
            EXPECT_NEAR(first->distance, c.distance, kTolerance);
            // This sum gives the hit point only because the directions in the table have length 1.
            expect_near(first->point, c.from + c.direction * c.distance);
            expect_near(first->normal, c.normal);
            EXPECT_NEAR(all[0].distance, c.distance, kTolerance);
        }
        world.remove_collider(solid);
    }
}

TEST_F(Raycast, UnboundedRayReachesFarColliders) {
    box(Vec3(5000.0f, 0.0f, 0.0f), Vec3(0.5f));
    // Infinity is a valid length here, unlike the infinite origins and directions that
    // DegenerateCastsFindNothing passes.
    const auto hit = world.raycast(Vec3(0.0f), kRight, kInf, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4999.5f, 0.01f);
    const auto from_afar = world.raycast(Vec3(-10000.0f, 0.0f, 0.0f), kRight, kInf, kAll);
    ASSERT_TRUE(from_afar);
    // Near 15000 neighbouring floats are about 0.001 apart, so kTolerance would leave no room for
    // rounding. The wider limit is needed at this range.
    EXPECT_NEAR(from_afar->distance, 14999.5f, 0.05f);
    EXPECT_FALSE(world.raycast(Vec3(0.0f), -kRight, kInf, kAll));
}

// A cast with one unusable argument. The same origin, direction and length go to the ray casts and
// to the sphere cast.
struct Degenerate {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float max_distance;
};

TEST_F(Raycast, DegenerateCastsFindNothing) {
    // The slab's top is at y = 0.5, only 4.5 below the start, so a cast that mended its bad
    // argument instead of giving up would find it.
    box(Vec3(0.0f), Vec3(100.0f, 0.5f, 100.0f));  // whatever a cast would cross
    const Vec3 above(0.0f, 5.0f, 0.0f);
    const Degenerate cases[] = {
        {"zero direction", above, Vec3(0.0f), 10.0f},
        {"NaN direction", above, Vec3(0.0f, kNaN, 0.0f), 10.0f},
        {"infinite direction", above, Vec3(0.0f, -kInf, 0.0f), 10.0f},
        {"negative distance", above, -kUp, -10.0f},
        {"zero distance", above, -kUp, 0.0f},
        {"NaN distance", above, -kUp, kNaN},
        {"NaN origin", Vec3(kNaN, 5.0f, 0.0f), -kUp, 10.0f},
        {"infinite origin", Vec3(0.0f, kInf, 0.0f), -kUp, 10.0f},
    };
    for (const Degenerate& c : cases) {
        EXPECT_FALSE(world.raycast(c.origin, c.direction, c.max_distance, kAll)) << c.what;
        EXPECT_TRUE(world.raycast_all(c.origin, c.direction, c.max_distance, kAll).empty()) << c.what;
        EXPECT_FALSE(world.sphere_cast(c.origin, 0.5f, c.direction, c.max_distance, kAll)) << c.what;
    }
    // Zero is left out of this list because it is a valid radius: the sphere cast then acts as a
    // ray, as StopsShortOfAWallByItsRadius checks.
    for (const float radius : {-1.0f, kNaN, kInf}) {
        EXPECT_FALSE(world.sphere_cast(above, radius, -kUp, 10.0f, kAll)) << radius;
        EXPECT_TRUE(world.overlap_sphere(Vec3(0.0f), radius, kAll).empty()) << radius;
    }
    EXPECT_TRUE(world.overlap_sphere(Vec3(kNaN), 1.0f, kAll).empty());
    // The same casts, well formed, do hit.
    EXPECT_TRUE(world.raycast(above, -kUp, 10.0f, kAll));
    // The control for the cases above: with good arguments the slab is there to be hit, so their
    // empty results come from the arguments and not from the scene.
    EXPECT_TRUE(world.sphere_cast(above, 0.5f, -kUp, 10.0f, kAll));
}

using SphereCast = PhysicsScene;

TEST_F(SphereCast, StopsShortOfAWallByItsRadius) {
    const ColliderId wall = box(Vec3(10.0f, 0.0f, 0.0f), Vec3(0.5f, 5.0f, 5.0f));  // face at x = 9.5
    for (const float radius : {0.1f, 0.5f, 1.5f}) {
        const auto hit = world.sphere_cast(Vec3(0.0f), radius, kRight, 50.0f, kAll);
        ASSERT_TRUE(hit) << radius;
        EXPECT_EQ(hit->collider, wall);
        // The distance is how far the centre travels, while the point is where the surface
        // touches. With radius 1.5 the centre stops at 8 and the contact is still at 9.5.
        EXPECT_NEAR(hit->distance, 9.5f - radius, 0.01f) << radius;
        expect_near(hit->point, Vec3(9.5f, 0.0f, 0.0f), 0.01f);
        expect_near(hit->normal, -kRight, 0.01f);
        // The ray of the same cast goes all the way to the face.
        EXPECT_NEAR(world.raycast(Vec3(0.0f), kRight, 50.0f, kAll)->distance, 9.5f, kTolerance);
    }
    // A radius of 0.5 needs 9.0 of travel to touch the face, so 8.9 falls just short.
    EXPECT_FALSE(world.sphere_cast(Vec3(0.0f), 0.5f, kRight, 8.9f, kAll));
    EXPECT_NEAR(world.sphere_cast(Vec3(0.0f), 0.0f, kRight, 50.0f, kAll)->distance, 9.5f, kTolerance);
}

TEST_F(SphereCast, CatchesAPoleThatTheRayPassesBy) {
    // The pole covers z from 0.7 to 0.9, so a thin ray along z = 0 misses it and a sphere of
    // radius 1 does not.
    world.add_collider(ShapeDesc::capsule(0.1f, 4.0f), Vec3(5.0f, 0.0f, 0.8f), identity_rotation(), Vec3(1.0f), 0,
                       nullptr);
    EXPECT_FALSE(world.raycast(Vec3(0.0f), kRight, 20.0f, kAll));
    // Contact comes when the centres are 1 + 0.1 apart. With 0.8 of that sideways, sqrt(1.21 -
    // 0.64) is about 0.755, so the cast stops near 4.245.
    const auto hit = world.sphere_cast(Vec3(0.0f), 1.0f, kRight, 20.0f, kAll);
    ASSERT_TRUE(hit);
    // The centre stops 1.1 from the pole's axis, 0.8 to the side of it.
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(1.1f * 1.1f - 0.8f * 0.8f), 0.01f);
}

TEST_F(SphereCast, IgnoresWhatItStartsInAndHonoursTheMask) {
    box(Vec3(0.0f), Vec3(1.0f), 8);                          // the caster's own body, all round it
    // It spans x = 0.1 to 0.3, and the sphere of radius 0.3 reaches from -0.3 to 0.3, so the two
    // overlap at the start although the sphere's centre is outside the shield.
    box(Vec3(0.2f, 0.0f, 0.0f), Vec3(0.1f, 2.0f, 2.0f), 8);  // a thin shield it starts half through
    const ColliderId wall = box(Vec3(10.0f, 0.0f, 0.0f), Vec3(0.5f, 5.0f, 5.0f), 20);
    const auto hit = world.sphere_cast(Vec3(0.0f), 0.3f, kRight, 50.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 9.2f, 0.01f);
    // With layer 20 masked out only the two overlapping boxes are left, and neither may be
    // reported.
    EXPECT_FALSE(world.sphere_cast(Vec3(0.0f), 0.3f, kRight, 50.0f, LayerMask::of({0, 8})));
}

TEST_F(SphereCast, MeetsMeshGround) {
    world.add_collider(ground_mesh(true), Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0, nullptr);
    const auto hit = world.sphere_cast(Vec3(2.0f, 5.0f, 1.0f), 0.5f, -kUp, 10.0f, kAll);
    ASSERT_TRUE(hit);
    // The ground has no thickness, and the sphere still rests on it: 5 down, less its radius of
    // 0.5.
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
    expect_near(hit->normal, kUp, 0.01f);
}

using Overlap = PhysicsScene;

TEST_F(Overlap, ListsTouchingCollidersOnTheMaskInIdOrder) {
    // Added in the order the result should show. Left covers x up to 0.5 and right begins at 1.5,
    // leaving a gap of 1 for the spheres below.
    const ColliderId left = box(Vec3(0.0f), Vec3(0.5f), 0);
    const ColliderId right = box(Vec3(2.0f, 0.0f, 0.0f), Vec3(0.5f), 1);
    box(Vec3(4.0f, 0.0f, 0.0f), Vec3(0.5f), 0);
    const ColliderId ground = world.add_collider(ground_mesh(true), Vec3(0.0f, -0.7f, 0.0f), identity_rotation(),
                                                 Vec3(1.0f), 2, nullptr);
    // The sphere reaches from x = 0.4 to 1.6, so it cuts 0.1 into each box. The third box begins
    // at 3.5, and the ground at y = -0.7 is just below the sphere's lowest point at -0.6.
    EXPECT_EQ(world.overlap_sphere(Vec3(1.0f, 0.0f, 0.0f), 0.6f, kAll), (std::vector<ColliderId>{left, right}));
    EXPECT_EQ(world.overlap_sphere(Vec3(1.0f, 0.0f, 0.0f), 0.6f, LayerMask::of({0})), std::vector<ColliderId>{left});
    // With radius 0.4 the sphere spans 0.6 to 1.4 and fits in the gap, touching nothing.
    EXPECT_TRUE(world.overlap_sphere(Vec3(1.0f, 0.0f, 0.0f), 0.4f, kAll).empty());
    // Lowered to y = -0.5, the sphere reaches down to -0.8 and so crosses the ground at -0.7.
    EXPECT_EQ(world.overlap_sphere(Vec3(1.0f, -0.5f, 0.0f), 0.3f, LayerMask::of({2})),
              std::vector<ColliderId>{ground});
    // A sphere wholly inside a box still touches it.
    EXPECT_EQ(world.overlap_sphere(Vec3(0.1f, 0.0f, 0.0f), 0.1f, kAll), std::vector<ColliderId>{left});
}

}  // namespace
}  // namespace rl::test
