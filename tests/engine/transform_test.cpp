// Rotations and transforms: the Euler convention, look rotations, interpolation, smoothing,
// and local against world poses under a parent.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // The tolerance bounds the straight-line distance between the points, not each component on
    // its own.
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult same_rotation(Quat actual, Quat expected, float degrees = 1e-3f) {
    // Compares by the angle between the rotations, not by components, because a quaternion and its
    // negation stand for the same turn.
    const float apart = angle(actual, expected);
    if (apart <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations are " << apart << " degrees apart";
}

TEST(Rotations, EulerAnglesFollowTheAxesAndOrder) {
    // Sine and cosine of the 30 degree pitch used below, about 0.5 and 0.866.
    const float s = std::sin(glm::radians(30.0f)), c = std::cos(glm::radians(30.0f));
    const struct {
        const char* name;
        Vec3 angles;
        Vec3 forward, up;
    } cases[] = {
        {"none", {0, 0, 0}, kForward, kUp},
        {"positive pitch tilts forward down", {30, 0, 0}, {0, -s, c}, {0, c, s}},
        {"positive yaw turns forward to +X", {0, 90, 0}, {1, 0, 0}, kUp},
        {"negative yaw turns forward to -X", {0, -90, 0}, {-1, 0, 0}, kUp},
        {"roll leaves forward, turns up towards -X", {0, 0, 90}, kForward, {-1, 0, 0}},
        {"pitch is applied before yaw", {30, 90, 0}, {c, -s, 0}, {s, c, 0}},
        {"roll is applied before pitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}},
    };
    // Forward alone would not show roll, so each case also checks where up ends. For {30, 90, 0},
    // pitch takes forward to (0, -s, c) and yaw then carries its +Z part to +X, giving (c, -s, 0).
    // In the other order pitch would leave forward at (1, 0, 0).
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Quat q = euler(k.angles);
        EXPECT_TRUE(near(q * kForward, k.forward));
        EXPECT_TRUE(near(q * kUp, k.up));
        // The rightmost factor acts first: roll about forward, then pitch about right, then yaw
        // about up.
        EXPECT_TRUE(same_rotation(q, angle_axis(k.angles.y, kUp) * angle_axis(k.angles.x, kRight) *
                                         angle_axis(k.angles.z, kForward)));
    }
}

TEST(Rotations, EulerAnglesRoundTripWithinTheirRanges) {
    const Vec3 angles[] = {{0, 0, 0},     {10, 20, 30},   {-45, 170, -10}, {80, -120, 45},
                           {359, 1, 180}, {-89, 270, 5},  {0, 360, 0},     {30, 720.5f, 0}};
    for (const Vec3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        // Angles come back in the range from 0 up to but not including 360, so an input such as
        // -45 or 720.5 cannot return as written. The rotations are compared instead of the
        // numbers.
        const Vec3 back = euler_angles(euler(a));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(same_rotation(euler(back), euler(a), 0.01f));
    }
    // Here the numbers themselves must match: a pitch of -30 comes back as 330, and angles already
    // in range come back unchanged.
    EXPECT_TRUE(near(euler_angles(euler(-30, 0, 0)), {330, 0, 0}, 1e-3f));
    EXPECT_TRUE(near(euler_angles(euler(10, 20, 30)), {10, 20, 30}, 1e-3f));
    // Straight down folds roll into yaw and still turns forward the same way.
    const Quat down = euler(90, 30, 40);
    EXPECT_TRUE(near(euler(euler_angles(down)) * kForward, down * kForward));
}

TEST(Rotations, LookRotationMapsForwardOntoTheDirectionWithUpKeptUp) {
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 4, 5}, {-1, -2, 0.5f}, {0, 1, 0}, {0, -5, 0}};
    for (const Vec3& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        const Quat q = look_rotation(d);
        EXPECT_TRUE(near(q * kForward, normalized(d)));
        // A level right axis means the result has no roll, and this must hold for the vertical
        // directions too.
        EXPECT_NEAR((q * kRight).y, 0.0f, 1e-4f) << "no roll";
        // Looking straight up or down leaves the up axis horizontal, with a y of about zero, so
        // the two vertical directions are left out of this check.
        if (std::abs(d.y) < length(d) * 0.99f) {
            EXPECT_GT((q * kUp).y, 0.0f);
        }
    }
    EXPECT_TRUE(same_rotation(look_rotation({1, 0, 0}), euler(0, 90, 0)));
    // Equal parts down and forward make a 45 degree downward tilt, which is positive pitch.
    EXPECT_TRUE(same_rotation(look_rotation({0, -1, 1}), euler(45, 0, 0)));
    // A zero vector has no direction to normalise; the answer is the identity.
    EXPECT_TRUE(same_rotation(look_rotation(Vec3(0.0f)), identity_rotation()));
}

TEST(Rotations, SlerpRotateTowardsAndAngles) {
    const Quat a = identity_rotation(), b = euler(0, 90, 0);
    EXPECT_TRUE(same_rotation(slerp(a, b, 0.5f), euler(0, 45, 0)));
    // The fraction is clamped to 0 through 1, so -1 gives the start and 2 gives the end instead of
    // turning past them.
    EXPECT_TRUE(same_rotation(slerp(a, b, -1.0f), a));
    EXPECT_TRUE(same_rotation(slerp(a, b, 2.0f), b));
    EXPECT_NEAR(angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(angle(b, b), 0.0f, 1e-4f);
    // The quaternion dot product of two rotations this close rounds to 1 in float, so an angle
    // taken from its arccosine would read zero. The tolerance of 0.002 is tight enough to catch
    // that.
    EXPECT_NEAR(angle(euler(30, 0, 0), euler(30.01f, 0, 0)), 0.01f, 2e-3f);
    // The last argument is the largest step in degrees: 30 goes a third of the way, while 120
    // exceeds the 90 available and stops at the target.
    EXPECT_TRUE(same_rotation(rotate_towards(a, b, 30.0f), euler(0, 30, 0)));
    EXPECT_TRUE(same_rotation(rotate_towards(a, b, 120.0f), b));
    EXPECT_NEAR(angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_TRUE(same_rotation(from_to_rotation(kForward, kRight), euler(0, 90, 0)));
    // The difference is signed and takes the short way round: 350 to 10 crosses zero for +20, not
    // -340.
    EXPECT_NEAR(delta_angle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(delta_angle(10.0f, 350.0f), -20.0f, 1e-4f);
}

TEST(Smoothing, SmoothDampConvergesWithoutOvershoot) {
    const struct {
        // The last case takes steps of 0.2 with a smoothing time of 0.05, so a step much longer
        // than the smoothing time must not overshoot either.
        float from, to, smooth_time, dt;
    } cases[] = {{0, 10, 0.3f, 1 / 60.0f}, {5, -5, 0.1f, 1 / 30.0f}, {0, 1, 1.0f, 0.5f}, {100, 0, 0.05f, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " in " << c.smooth_time);
        float value = c.from, velocity = 0.0f;
        // Multiplying by the direction of travel lets one pair of checks serve rising and falling
        // cases. From 5 to -5, a value of -6 gives (-6 + 5) * -1 = 1, an overshoot.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float previous = value;
        for (int i = 0; i < 2000; ++i) {
            // velocity is updated by the call and must be carried from step to step, so it is
            // declared outside the loop and starts at zero.
            value = smooth_damp(value, c.to, velocity, c.smooth_time, c.dt);
            ASSERT_LE((value - c.to) * direction, 1e-5f) << "overshot at step " << i;
            ASSERT_GE((value - previous) * direction, -1e-6f) << "went back at step " << i;
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
    float value = 0.0f, velocity = 0.0f;
    // The last two arguments are the step and the top speed: 2 units a second for 0.1 seconds
    // allows 0.2, however far away the target is.
    value = smooth_damp(value, 100.0f, velocity, 0.5f, 0.1f, 2.0f);
    EXPECT_LE(value, 0.2f + 1e-4f) << "at most max_speed * dt";

    Vec3 position(0.0f), speed(0.0f);
    for (int i = 0; i < 600; ++i) {
        position = smooth_damp(position, Vec3(3, 0, 4), speed, 0.2f, 1 / 60.0f);
        // The target (3, 0, 4) lies 5 from the origin, so a path that starts there and overshoots
        // would show up as a length above 5.
        ASSERT_LE(length(position), 5.0f + 1e-4f);
    }
    EXPECT_TRUE(near(position, {3, 0, 4}, 1e-3f));
}

// A parent at x = 10, turned to face +X and doubled in size, with a child one unit along its
// forward. The engine must stay the first member, because the references after it are initialised
// from its scene.
struct Rig {
    Engine engine{test_settings()};
    Object& parent = engine.scenes().active_scene().create_object("Parent");
    Object& child = engine.scenes().active_scene().create_object("Child", &parent);
    Rig() {
        parent.transform().set_position({10, 0, 0});
        parent.transform().set_rotation(euler(0, 90, 0));
        parent.transform().set_local_scale(Vec3(2));
        child.transform().set_local_position({0, 0, 1});
    }
};

TEST(Transforms, WorldPoseComposesTheParents) {
    Rig r;
    Transform& t = r.child.transform();
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and
    // moves to (12, 0, 0).
    EXPECT_TRUE(near(t.position(), {12, 0, 0}));
    EXPECT_TRUE(same_rotation(t.rotation(), euler(0, 90, 0)));
    EXPECT_TRUE(near(t.lossy_scale(), Vec3(2)));
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.right(), {0, 0, -1}));

    t.set_position({10, 4, 0});
    // Setting a world position solves for the local one: 4 above the parent, divided by its scale
    // of 2, is 2.
    EXPECT_TRUE(near(t.local_position(), {0, 2, 0}));
    t.set_rotation(identity_rotation());
    // Facing world forward under a parent turned by 90 takes a local turn of -90.
    EXPECT_TRUE(same_rotation(t.local_rotation(), euler(0, -90, 0)));
    t.set_euler_angles({0, 45, 0});
    EXPECT_TRUE(near(t.euler_angles(), {0, 45, 0}, 1e-3f));
    // The local yaw is 45 - 90 = -45, reported as 315.
    EXPECT_TRUE(near(t.local_euler_angles(), {0, 315, 0}, 1e-3f));

    const Transform& p = r.parent.transform();
    EXPECT_TRUE(near(p.transform_point({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(near(p.inverse_transform_point({12, 0, 0}), {0, 0, 1}));
    // Directions take only the rotation: the result has length 1 despite the parent's scale of 2,
    // and the parent's position adds nothing.
    EXPECT_TRUE(near(p.transform_direction(kForward), {1, 0, 0}));
    EXPECT_TRUE(near(p.inverse_transform_direction({1, 0, 0}), kForward));
}

TEST(Transforms, SetParentKeepsTheWorldPoseUnlessToldOtherwise) {
    Rig r;
    Object& other = r.engine.scenes().active_scene().create_object("Other");
    other.transform().set_position({0, 5, 0});
    other.transform().set_rotation(euler(30, 0, 0));
    const Vec3 position = r.child.transform().position();
    const Quat rotation = r.child.transform().rotation();

    r.child.set_parent(&other);
    EXPECT_EQ(r.child.parent(), &other);
    EXPECT_TRUE(near(r.child.transform().position(), position));
    EXPECT_TRUE(same_rotation(r.child.transform().rotation(), rotation));
    // The new parent has scale 1, so keeping the world scale means the doubling must move into the
    // child's own scale.
    EXPECT_TRUE(near(r.child.transform().lossy_scale(), Vec3(2)));

    r.child.set_parent(nullptr);
    EXPECT_EQ(r.child.parent(), nullptr);
    EXPECT_EQ(r.engine.scenes().active_scene().find("Child"), &r.child);
    // Without a parent, local and world positions are the same.
    EXPECT_TRUE(near(r.child.transform().local_position(), position));

    const Vec3 local = r.child.transform().local_position();
    // With false the local numbers stay and the world pose changes: local (12, 0, 0) under the
    // doubled, turned parent now lies at world (10, 0, -24).
    r.child.set_parent(&r.parent, false);
    EXPECT_TRUE(near(r.child.transform().local_position(), local));
    EXPECT_EQ(r.engine.find("Parent/Child"), &r.child);

    r.parent.set_parent(&r.child);  // a cycle is refused
    EXPECT_EQ(r.parent.parent(), nullptr);
}

TEST(Transforms, AChangeAboveReachesEveryTransformBelowAtOnceAndOnlyThose) {
    Rig r;
    Scene& scene = r.engine.scenes().active_scene();
    Object& grandchild = scene.create_object("Grandchild", &r.child);
    grandchild.transform().set_local_position({0, 1, 0});
    Object& stranger = scene.create_object("Stranger");
    EXPECT_TRUE(near(grandchild.transform().position(), {12, 2, 0}));  // read once, so it is kept
    // Versions are taken before any change, so the checks below can tell transforms that were
    // touched from those that were not.
    const std::uint32_t below = grandchild.transform().version(), apart = stranger.transform().version();

    // Undoes the parent's position, rotation and scale one at a time, reading the grandchild after
    // each: (12, 2, 0) becomes (2, 2, 0), then (0, 2, 2), then (0, 1, 1). A world pose kept from
    // an earlier read would fail the next check.
    r.parent.transform().set_position({0, 0, 0});
    EXPECT_TRUE(near(grandchild.transform().position(), {2, 2, 0}));
    r.parent.transform().set_rotation(identity_rotation());
    EXPECT_TRUE(near(grandchild.transform().position(), {0, 2, 2}));
    EXPECT_TRUE(same_rotation(grandchild.transform().rotation(), identity_rotation()));
    r.parent.transform().set_local_scale(Vec3(1));
    EXPECT_TRUE(near(grandchild.transform().position(), {0, 1, 1}));
    EXPECT_TRUE(near(r.parent.transform().inverse_transform_point({0, 1, 1}), {0, 1, 1}));
    EXPECT_GT(grandchild.transform().version(), below);
    EXPECT_EQ(stranger.transform().version(), apart);

    stranger.transform().set_position({5, 0, 0});
    r.child.set_parent(&stranger, false);  // same local pose under a new parent
    // Child (0, 0, 1) plus grandchild (0, 1, 0) under a parent at (5, 0, 0) gives (5, 1, 1).
    EXPECT_TRUE(near(grandchild.transform().position(), {5, 1, 1}));
    r.child.set_parent(nullptr, false);
    EXPECT_TRUE(near(grandchild.transform().position(), {0, 1, 1}));
}

TEST(Transforms, MovesAndTurnsInLocalOrWorldSpace) {
    Rig r;
    Transform& t = r.child.transform();
    t.set_rotation(identity_rotation());
    // The distance is in world units: the child moves by 1, not 2, although its parent is scaled
    // by 2.
    t.translate({0, 0, 1});  // along its own forward (+Z): the world +Z
    EXPECT_TRUE(near(t.position(), {12, 0, 1}));
    // After this turn its own forward is world +X, so the same translate now moves x from 12 to
    // 13.
    t.rotate({0, 90, 0});
    t.translate({0, 0, 1});
    EXPECT_TRUE(near(t.position(), {13, 0, 1}));
    t.translate({0, 1, 0}, Space::world);
    EXPECT_TRUE(near(t.position(), {13, 1, 1}));
    t.rotate({30, 0, 0}, Space::world);  // about the world X
    // A world turn goes on the left of the existing rotation, so it acts after it; a local turn
    // would go on the right.
    EXPECT_TRUE(same_rotation(t.rotation(), euler(30, 0, 0) * euler(0, 90, 0)));

    t.look_at({13, 1, 11});
    EXPECT_TRUE(near(t.forward(), kForward));
    t.set_position({1, 0, 0});
    // Moves the position round the pivot: a quarter turn about up takes +X to -Z.
    t.rotate_around(Vec3(0.0f), kUp, 90.0f);
    EXPECT_TRUE(near(t.position(), {0, 0, -1}));
}

}  // namespace
}  // namespace rl::test
