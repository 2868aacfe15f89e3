// Adding, placing, scaling, switching off and removing colliders, seen through ray casts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/physics/physics_test_scene.h"

namespace rl::test {
namespace {

// Quiet NaN compares false with everything, so a plain `value <= 0` test would let it through. It
// stands in below for a broken radius, position or scale.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTolerance = 1e-3f;
const LayerMask kAll = LayerMask::all();

/// Distance a ray along +X from x = -10 travels to the first hit, or -1.
float distance_along_x(const PhysicsWorld& world, float y, float z) {
    const auto hit = world.raycast(Vec3(-10.0f, y, z), kRight, 100.0f, kAll);
    return hit ? hit->distance : -1.0f;
}

using Colliders = PhysicsScene;

// One argument list for add_collider that must be refused. `what` is passed as the collider's name
// too, so the logged line can be checked for it.
struct BadCollider {
    const char* what;
    ShapeDesc shape;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    int layer;
    const char* message;  // part of the logged reason
};

TEST_F(Colliders, BadInputIsRefusedWithALineNamingTheCollider) {
    const Quat id = identity_rotation();
    const Vec3 one(1.0f);
    // Each row spoils one argument and keeps the others valid, so the logged reason can only come
    // from that one. "loose index" has four indices that all name real vertices, which leaves the
    // count as its sole fault; "index past end" uses 3, the first index beyond three vertices.
    const BadCollider cases[] = {
        {"negative box", ShapeDesc::box(Vec3(1.0f, -1.0f, 1.0f)), Vec3(0.0f), id, one, 0, "negative"},
        {"zero sphere", ShapeDesc::sphere(0.0f), Vec3(0.0f), id, one, 0, "radius"},
        {"NaN capsule", ShapeDesc::capsule(kNaN, 2.0f), Vec3(0.0f), id, one, 0, "radius"},
        {"capsule axis", ShapeDesc::capsule(0.5f, 2.0f, Vec3(0.0f), 3), Vec3(0.0f), id, one, 0, "axis"},
        {"empty mesh", ShapeDesc::mesh({}, {}), Vec3(0.0f), id, one, 0, "no triangles"},
        {"loose index", ShapeDesc::mesh({Vec3(0.0f), kRight, kUp}, {0, 1, 2, 0}), Vec3(0.0f), id, one, 0,
         "multiple of 3"},
        {"index past end", ShapeDesc::mesh({Vec3(0.0f), kRight, kUp}, {0, 1, 3}), Vec3(0.0f), id, one, 0,
         "past the last vertex"},
        {"NaN position", ShapeDesc::box(Vec3(0.5f)), Vec3(kNaN, 0.0f, 0.0f), id, one, 0, "position"},
        {"zero rotation", ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f), Quat(0.0f, 0.0f, 0.0f, 0.0f), one, 0, "rotation"},
        {"NaN scale", ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f), id, Vec3(1.0f, kNaN, 1.0f), 0, "scale"},
        {"layer 32", ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f), id, one, 32, "outside 0..31"},
        {"layer -1", ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f), id, one, -1, "outside 0..31"},
    };
    for (const BadCollider& c : cases) {
        // Created anew for each case, so the count of one line below belongs to this refusal
        // alone.
        ExpectedErrors log;
        EXPECT_EQ(world.add_collider(c.shape, c.position, c.rotation, c.scale, c.layer, nullptr, c.what),
                  kNoCollider)
            << c.what;
        // This has to be an ASSERT: the checks after it read lines()[0], which does not exist when
        // nothing was logged.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].level, LogLevel::error) << c.what;
        EXPECT_TRUE(log.contains("'" + std::string(c.what) + "'")) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.lines()[0].text;
    }
    // Each refusal must leave the world as it was, with no half-made collider counted.
    EXPECT_EQ(world.collider_count(), 0u);
}

TEST_F(Colliders, UnknownIdsChangeNothing) {
    const ColliderId gone = box(Vec3(0.0f), Vec3(0.5f));
    ASSERT_TRUE(world.remove_collider(gone));
    // Three kinds of dead id: the constant that add_collider returns on refusal, an id that was
    // valid until its collider was removed, and a plain number. Every call has to answer with
    // false, null or an empty optional.
    for (const ColliderId id : {kNoCollider, gone, ColliderId{999}}) {
        EXPECT_FALSE(world.remove_collider(id));
        EXPECT_FALSE(world.set_pose(id, Vec3(0.0f), identity_rotation()));
        EXPECT_FALSE(world.set_enabled(id, false));
        EXPECT_FALSE(world.make_dynamic(id, 1.0f));
        EXPECT_FALSE(world.ignore_collision(id, id));
        EXPECT_FALSE(world.contains(id));
        EXPECT_EQ(world.owner(id), nullptr);
        EXPECT_FALSE(world.pose(id).has_value());
        EXPECT_FALSE(world.layer(id).has_value());
    }
    // The ray runs through the spot where the removed box stood, so a pose or enable call that
    // brought it back would show up here.
    EXPECT_FALSE(world.raycast(Vec3(0.0f, 0.0f, -5.0f), kForward, 10.0f, kAll));
}

TEST_F(Colliders, OwnerLayerAndPoseComeBack) {
    // Only the address matters. The world hands the owner back as a pointer, and the test compares
    // it without reading the int.
    int soldier = 0;
    // The capsule is 1.8 high and its centre is lifted by 0.9, half of that, so it spans y = 0 to
    // 1.8 above the object's position.
    const ColliderId id = world.add_collider(ShapeDesc::capsule(0.4f, 1.8f, Vec3(0.0f, 0.9f, 0.0f)),
                                             Vec3(3.0f, 0.0f, 4.0f), euler(0.0f, 30.0f, 0.0f), Vec3(1.0f), 11,
                                             &soldier, "Soldier");
    ASSERT_NE(id, kNoCollider);
    EXPECT_EQ(world.owner(id), &soldier);
    EXPECT_EQ(world.layer(id), 11);
    const Pose pose = world.pose(id).value();
    // Position and rotation are compared by distance and angle, not by component, so small
    // rounding in the stored pose does not fail the test.
    EXPECT_NEAR(distance(pose.position, Vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(angle(pose.rotation, euler(0.0f, 30.0f, 0.0f)), 0.0f, 0.01f);
    // The capsule stands on its object's feet: its top is 1.8 above them.
    const auto hit = world.raycast(Vec3(3.0f, 10.0f, 4.0f), -kUp, 20.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner, &soldier);
    EXPECT_NEAR(hit->point.y, 1.8f, kTolerance);
}

TEST_F(Colliders, RotatedAndScaledBoxIsHitWhereItNowLies) {
    // A unit cube stretched to 4 along its own X, then turned a quarter about Y: it now runs
    // along Z, 1 wide in X.
    const ColliderId id = world.add_collider(ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f), euler(0.0f, 90.0f, 0.0f),
                                             Vec3(4.0f, 1.0f, 1.0f), 0, nullptr, "Beam");
    ASSERT_NE(id, kNoCollider);
    // The beam covers z from -2 to 2 and x from -0.5 to 0.5. A ray at z = 1.5 meets it after 9.5,
    // one at z = 2.5 passes its end, and one at y = 0.6 passes over its half height of 0.5.
    EXPECT_NEAR(distance_along_x(world, 0.0f, 1.5f), 9.5f, kTolerance);
    EXPECT_EQ(distance_along_x(world, 0.0f, 2.5f), -1.0f);
    EXPECT_EQ(distance_along_x(world, 0.6f, 0.0f), -1.0f);

    // The half sizes become 2, 1.5 and 1 along the box's own axes. The quarter turn is kept, so
    // its own Z now lies along world X and the near face is at x = -1, 9 from the start. The
    // second ray, at y = 1.4 and z = 1.9, runs just inside the edges at 1.5 and 2.
    ASSERT_TRUE(world.set_scale(id, Vec3(4.0f, 3.0f, 2.0f)));
    EXPECT_NEAR(distance_along_x(world, 0.0f, 0.0f), 9.0f, kTolerance);
    EXPECT_NEAR(distance_along_x(world, 1.4f, 1.9f), 9.0f, kTolerance);
}

TEST_F(Colliders, CentreOffsetFollowsScaleAndRotation) {
    // Centre 1 along local X, scaled by 2 and turned a quarter about Y: local X points to -Z.
    const ColliderId id = world.add_collider(ShapeDesc::sphere(0.5f, kRight), Vec3(10.0f, 0.0f, 0.0f),
                                             euler(0.0f, 90.0f, 0.0f), Vec3(2.0f), 0, nullptr, "Ball");
    ASSERT_NE(id, kNoCollider);
    // The offset of 1 doubles to 2 and points to -Z, which puts the ball's centre at (10, 0, -2).
    // The ray drops straight onto it.
    const auto hit = world.raycast(Vec3(10.0f, 10.0f, -2.0f), -kUp, 20.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.0f, kTolerance);  // radius 0.5 scaled by 2
    // The pose is that of the object, not of the offset shape, so it stays at x = 10, z = 0.
    EXPECT_NEAR(distance(world.pose(id)->position, Vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(Colliders, MovedColliderIsHitAtItsNewPlaceOnly) {
    const ColliderId id = box(Vec3(0.0f), Vec3(0.5f));
    // Proves the box can be hit here before the move; without it, the miss after the move would
    // say nothing.
    ASSERT_NEAR(distance_along_x(world, 0.0f, 0.0f), 9.5f, kTolerance);
    ASSERT_TRUE(world.set_pose(id, Vec3(0.0f, 0.0f, 5.0f), identity_rotation()));
    EXPECT_EQ(distance_along_x(world, 0.0f, 0.0f), -1.0f);
    EXPECT_NEAR(distance_along_x(world, 0.0f, 5.0f), 9.5f, kTolerance);
    EXPECT_NEAR(world.pose(id)->position.z, 5.0f, 1e-5f);

    ExpectedErrors log;
    // A refused move must keep the last good pose, so the box is still found at z = 5 afterwards.
    EXPECT_FALSE(world.set_pose(id, Vec3(kNaN), identity_rotation()));
    EXPECT_EQ(log.count("was not moved"), 1);
    EXPECT_NEAR(distance_along_x(world, 0.0f, 5.0f), 9.5f, kTolerance);
}

TEST_F(Colliders, DisabledColliderIsNotHitUntilEnabledAgain) {
    const ColliderId near_box = box(Vec3(0.0f), Vec3(0.5f));
    const ColliderId far_box = box(Vec3(5.0f, 0.0f, 0.0f), Vec3(0.5f));
    ASSERT_TRUE(world.set_enabled(near_box, false));
    EXPECT_FALSE(world.enabled(near_box));
    // The far box lies on the same line behind the disabled one, so a single hit shows that the
    // near box is skipped and does not block the ray.
    const auto hits = world.raycast_all(Vec3(-10.0f, 0.0f, 0.0f), kRight, 100.0f, kAll);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, far_box);
    EXPECT_TRUE(world.overlap_sphere(Vec3(0.0f), 1.0f, kAll).empty());

    // Moving a disabled collider still counts once it is back.
    world.set_pose(near_box, Vec3(2.0f, 0.0f, 0.0f), identity_rotation());
    ASSERT_TRUE(world.set_enabled(near_box, true));
    // The box now spans x = 1.5 to 2.5, so the ray travels 11.5. A result of 9.5 would mean that
    // the move made while disabled was lost.
    EXPECT_NEAR(distance_along_x(world, 0.0f, 0.0f), 11.5f, kTolerance);
}

TEST_F(Colliders, RemovedColliderIsGoneForGood) {
    const ColliderId id = box(Vec3(0.0f), Vec3(0.5f));
    const ColliderId other = box(Vec3(3.0f, 0.0f, 0.0f), Vec3(0.5f));
    ASSERT_TRUE(world.remove_collider(id));
    EXPECT_EQ(world.collider_count(), 1u);
    // Both boxes lie on this line and the removed one was nearer, so the hit must now be the box
    // behind it.
    const auto hit = world.raycast(Vec3(-10.0f, 0.0f, 0.0f), kRight, 100.0f, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, other);
    // Ids are not handed out again.
    EXPECT_GT(box(Vec3(0.0f), Vec3(0.5f)), other);
}

TEST_F(Colliders, LayerChangeDecidesWhichMasksSeeIt) {
    const ColliderId id = box(Vec3(0.0f), Vec3(0.5f), 8);
    // In two's complement, -257 has every bit set except bit 8, because 256 is 1 << 8. The mask
    // therefore sees layer 9 but not layer 8.
    const LayerMask not_eight = LayerMask::from_int(-257);
    EXPECT_NEAR(distance_along_x(world, 0.0f, 0.0f), 9.5f, kTolerance);
    EXPECT_FALSE(world.raycast(Vec3(-10.0f, 0.0f, 0.0f), kRight, 100.0f, not_eight));
    ASSERT_TRUE(world.set_layer(id, 9));
    EXPECT_TRUE(world.raycast(Vec3(-10.0f, 0.0f, 0.0f), kRight, 100.0f, not_eight));

    ExpectedErrors log;
    // Layer 40 has no bit in a 32-bit mask. The call is refused and the collider keeps layer 9.
    EXPECT_FALSE(world.set_layer(id, 40));
    EXPECT_TRUE(log.contains("outside 0..31"));
    EXPECT_EQ(world.layer(id), 9);
}

}  // namespace
}  // namespace rl::test
