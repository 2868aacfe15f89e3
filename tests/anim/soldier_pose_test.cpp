/*
 * Checks the soldier's procedural poses by measuring where parts end up rather than by comparing
 * stored poses. A pose is made from a state, a phase counted in cycles and an attack weight, with
 * each part placed relative to its parent; model_space turns that into positions in the soldier's
 * own space, where y is up and positive z is ahead. The last test goes the whole way instead, from
 * animator parameters through updates to a sampled pose.
 */
#include "platform/anim/soldier_pose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

using Part = SoldierPose::Part;

PartPose part(const SoldierPose::Pose& pose, Part p) { return pose[SoldierPose::index(p)]; }

// Where a joint's far end sits in the soldier's space (the ankle for a lower leg, and so on).
Vec3 tip(const SoldierPose::Pose& local, Part p) {
    // Local poses have to be combined down the chain first, or the tip would be measured from the
    // parent joint instead of from the soldier's origin.
    const SoldierPose::Pose model = SoldierPose::model_space(local);
    const PartPose joint = part(model, p);
    const PartShape shape = SoldierPose::shape(p);
    // The shape's centre lies halfway along the limb, so twice that offset, turned by the joint's
    // rotation, reaches the far end.
    return joint.position + joint.rotation * (shape.centre * 2.0f);
}

float lower_foot(const SoldierPose::Pose& pose) {
    // The smaller height of the two, so a pose passes if at least one foot is down.
    return std::min(tip(pose, Part::lower_leg_left).y, tip(pose, Part::lower_leg_right).y);
}

TEST(SoldierPose, StandingBodyKeepsItsProportions) {
    const SoldierPose::Pose pose = SoldierPose::pose(SoldierPose::kStand, 0.0f, 0.0f);
    const SoldierPose::Pose model = SoldierPose::model_space(pose);
    const Vec3 head = part(model, Part::head).position;
    EXPECT_NEAR(head.y, 1.7f, 0.1f);
    EXPECT_NEAR(lower_foot(pose), 0.0f, 0.06f) << "the feet reach the ground";
    // A rotation that is not of unit length would also scale whatever it turns.
    for (const PartPose& p : pose) EXPECT_NEAR(glm::length(p.rotation), 1.0f, 1e-5f);
}

TEST(SoldierPose, WalkAndRunSwingTheLegsInOpposition) {
    // Phase 0.25 is a quarter of the cycle, where the left knee is well forward and the right one
    // well back; at 0.75 the left knee should be where the right one was.
    for (const int state : {SoldierPose::kWalk, SoldierPose::kRun}) {
        const SoldierPose::Pose stride = SoldierPose::pose(state, 0.25f, 0.0f);
        const float left = tip(stride, Part::upper_leg_left).z;
        const float right = tip(stride, Part::upper_leg_right).z;
        EXPECT_GT(left, 0.1f) << "state " << state << ": left knee forward";
        EXPECT_LT(right, -0.1f) << "state " << state << ": right knee back";

        const SoldierPose::Pose half = SoldierPose::pose(state, 0.75f, 0.0f);
        EXPECT_NEAR(tip(half, Part::upper_leg_left).z, right, 1e-4f) << "half a cycle later the legs swap";
    }
    const float walk = tip(SoldierPose::pose(SoldierPose::kWalk, 0.25f, 0.0f), Part::upper_leg_left).z;
    const float run = tip(SoldierPose::pose(SoldierPose::kRun, 0.25f, 0.0f), Part::upper_leg_left).z;
    EXPECT_GT(run, walk) << "a run takes longer strides";
}

TEST(SoldierPose, PhaseRepeatsEveryCycle) {
    for (int state = 0; state < 4; ++state) {
        const SoldierPose::Pose a = SoldierPose::pose(state, 0.3f, 0.0f);
        // 2.3 is 0.3 plus two whole cycles. Normalized time keeps growing in the animator, so a
        // pose has to accept phases above 1.
        const SoldierPose::Pose b = SoldierPose::pose(state, 2.3f, 0.0f);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(glm::distance(a[i].position, b[i].position), 0.0f, 1e-4f) << "state " << state;
        }
    }
}

TEST(SoldierPose, AimRaisesTheRifleAndAttackKicksIt) {
    const SoldierPose::Pose carry = SoldierPose::model_space(SoldierPose::pose(SoldierPose::kStand, 0.0f, 0.0f));
    const SoldierPose::Pose aim = SoldierPose::model_space(SoldierPose::pose(SoldierPose::kAim, 0.0f, 0.0f));
    const SoldierPose::Pose kick = SoldierPose::model_space(SoldierPose::pose(SoldierPose::kAim, 0.0f, 1.0f));
    // The direction the rifle points in, found by turning the forward axis; z near 1 means
    // straight ahead and a larger y means the muzzle is higher.
    const auto barrel = [](const SoldierPose::Pose& p) { return part(p, Part::rifle).rotation * kForward; };

    EXPECT_GT(part(aim, Part::rifle).position.y, part(carry, Part::rifle).position.y);
    EXPECT_GT(barrel(aim).z, 0.99f) << "aimed straight ahead";
    EXPECT_LT(barrel(carry).z, 0.9f) << "carried across the body";
    EXPECT_LT(part(kick, Part::rifle).position.z, part(aim, Part::rifle).position.z) << "kicked back";
    EXPECT_GT(barrel(kick).y, barrel(aim).y) << "the muzzle climbs";
}

TEST(SoldierPose, UnknownStateStandsAndWeightIsClamped) {
    const SoldierPose::Pose stand = SoldierPose::pose(SoldierPose::kStand, 0.1f, 0.0f);
    // 7 is none of the four states and gives the standing pose. The weight of 5 below is cut to 1,
    // so both pairs take the same inputs and can be compared exactly.
    const SoldierPose::Pose odd = SoldierPose::pose(7, 0.1f, 0.0f);
    const SoldierPose::Pose over = SoldierPose::pose(SoldierPose::kAim, 0.1f, 5.0f);
    const SoldierPose::Pose full = SoldierPose::pose(SoldierPose::kAim, 0.1f, 1.0f);
    for (std::size_t i = 0; i < stand.size(); ++i) {
        EXPECT_EQ(stand[i].position, odd[i].position);
        EXPECT_EQ(over[i].position, full[i].position);
    }
}

TEST(SoldierPose, SampleFollowsTheAnimator) {
    AnimatorController animator{"soldier"};
    SoldierPose::build_controller(animator);
    const SoldierPose sampler(animator);
    const auto rifle_z = [&] { return part(sampler.sample(animator), Part::rifle).position.z; };
    // Taken from the local pose, because sample returns local poses too; a model-space value would
    // not be comparable.
    const float aim_z = part(SoldierPose::pose(SoldierPose::kAim, 0.0f, 0.0f), Part::rifle).position.z;

    animator.set_integer("AnimState", 3);
    // 30 frames are half a second, enough for the fade into the aim to finish.
    for (int i = 0; i < 30; ++i) animator.update(1.0f / 60.0f);
    EXPECT_NEAR(rifle_z(), aim_z, 1e-4f) << "settled in the aim";

    animator.set_trigger("Attack");
    // Looks about 0.07 s into the shot, while the kick still shows; the 60 frames after it give a
    // full second to settle.
    for (int i = 0; i < 4; ++i) animator.update(1.0f / 60.0f);
    EXPECT_LT(rifle_z(), aim_z - 0.02f) << "the shot kicks the rifle back";
    for (int i = 0; i < 60; ++i) animator.update(1.0f / 60.0f);
    EXPECT_NEAR(rifle_z(), aim_z, 1e-4f) << "and it settles again";

    animator.set_integer("AnimState", 1);
    // A single update starts the fade, so the old pose still carries nearly all the weight.
    animator.update(1.0f / 60.0f);
    ASSERT_TRUE(animator.in_transition());
    const SoldierPose::Pose blended = sampler.sample(animator);
    // The pure walk at the animator's own phase, so any distance from it comes from the blend and
    // not from a different moment in the stride.
    const SoldierPose::Pose walk = SoldierPose::pose(SoldierPose::kWalk, animator.normalized_time(), 0.0f);
    EXPECT_GT(glm::distance(part(blended, Part::rifle).position, part(walk, Part::rifle).position), 0.01f)
        << "a cross-fade starts from the old pose";
}

}  // namespace
}  // namespace rl
