// The player's movement body on a real floor: speed from the stored setting, stances, falls,
// walls, jumps and leaning.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tests/kit/player_rig_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using PlayerMoverTest = PlayerRig;

/// (stored "PlayerSen", walking speed)
struct SpeedCase {
    const char* name;
    float setting;
    // The stored setting times 19, for example 0.2 * 19 = 3.8.
    float speed;
};

class PlayerSpeedTest : public PlayerRig, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlayerSpeedTest, WalkingSpeedIsTheStoredSpeedSettingTimesNineteen) {
    const auto [name, setting, speed] = GetParam();
    prefs().set_float("PlayerSen", setting);
    build();
    controls->move_y = 1.0f;
    run(1.0f);  // up to speed
    EXPECT_FLOAT_EQ(mover->walk_speed, speed);
    // Measuring starts after the first second so that speeding up does not count. At 19 units per
    // second the next half second covers 9.5 units, and the whole walk stays well within the
    // floor, which ends at z = 100.
    const float z0 = player->transform().position().z;
    run(0.5f);
    EXPECT_NEAR(player->transform().position().z - z0, speed * 0.5f, 0.05f);
    EXPECT_TRUE(mover->grounded);
    EXPECT_TRUE(mover->moving);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Settings, PlayerSpeedTest,
                         ::testing::Values(SpeedCase{"Full", 1.0f, 19.0f}, SpeedCase{"Half", 0.5f, 9.5f},
                                           SpeedCase{"Fifth", 0.2f, 3.8f}),
                         CaseName{});

TEST_F(PlayerMoverTest, MissingSpeedSettingWalksAtHalfSpeed) {
    build();
    frames(1);
    // With nothing stored the setting counts as 0.5, and 0.5 * 19 = 9.5.
    EXPECT_FLOAT_EQ(mover->walk_speed, 9.5f);
    EXPECT_FALSE(prefs().has_key("PlayerSen"));  // the speed slider seeds it, not the body
}

TEST_F(PlayerMoverTest, StancesSetTheCapsuleAndCameraHeights) {
    build();
    frames(2);
    // Reads the capsule and the camera height together on each call, so a stance that changes just
    // one of them fails.
    const auto heights = [&] { return std::pair(mover->capsule()->height, mover->mid_position); };
    EXPECT_EQ(heights(), std::pair(1.8f, 1.6f));
    controls->crouch_pressed = true;
    frames(1);
    EXPECT_TRUE(mover->crouched);
    EXPECT_EQ(heights(), std::pair(1.2f, 1.0f));
    // Prone is entered straight from the crouch and has to clear it; the next prone press returns
    // to full standing height, not to the crouch.
    controls->prone_pressed = true;
    frames(1);
    EXPECT_TRUE(mover->prone);
    EXPECT_FALSE(mover->crouched);
    EXPECT_EQ(heights(), std::pair(0.6f, 0.4f));
    controls->prone_pressed = true;
    frames(1);
    EXPECT_FALSE(mover->prone);
    EXPECT_EQ(heights(), std::pair(1.8f, 1.6f));
    // The capsule in the physics world is the stance's: a ray at 1.5 passes over a crouched player.
    controls->crouch_pressed = true;
    frames(2);
    // The mask limits both rays to the player's layer. The crouched capsule ends at 1.2, so the
    // ray at 1.5 misses and the one at 1.0 hits; a capsule left at 1.8 would stop both.
    EXPECT_FALSE(Physics::raycast({0.0f, 1.5f, -5.0f}, kForward, 10.0f, LayerMask::of({kPlayerLayer}).to_int()));
    EXPECT_TRUE(Physics::raycast({0.0f, 1.0f, -5.0f}, kForward, 10.0f, LayerMask::of({kPlayerLayer}).to_int()));
}

TEST_F(PlayerMoverTest, CrouchedUnderALowCeilingCannotStandUp) {
    build();
    // The underside is at 1.55 - 0.1 = 1.45, which leaves room for the crouched capsule of 1.2 but
    // not for the standing one of 1.8.
    box("Ceiling", {0.0f, 1.55f, 0.0f}, {4.0f, 0.2f, 4.0f});
    controls->crouch_pressed = true;
    frames(2);
    ASSERT_TRUE(mover->crouched);
    // The same button would normally stand the player up, so the press must be refused for lack of
    // headroom.
    controls->crouch_pressed = true;
    frames(1);
    EXPECT_TRUE(mover->crouched);
}

TEST_F(PlayerMoverTest, CrouchingAndProneSlowTheWalk) {
    build();
    controls->crouch_pressed = true;
    frames(1);
    controls->move_y = 1.0f;
    run(1.0f);
    // No speed is stored, so the base is 9.5: crouching halves it to 4.75 and prone quarters it to
    // 2.375. Only x and z are used, which keeps vertical motion out of the speed.
    EXPECT_NEAR(std::hypot(mover->velocity.x, mover->velocity.z), 9.5f * 0.5f, 0.01f);
    controls->prone_pressed = true;
    run(1.0f);
    EXPECT_NEAR(std::hypot(mover->velocity.x, mover->velocity.z), 9.5f * 0.25f, 0.01f);
}

TEST_F(PlayerMoverTest, FallingDistanceGrowsInTheAirAndLandingEndsIt) {
    build();
    frames(1);
    mover->teleport({0.0f, 5.0f, 0.0f});
    run(0.4f);
    EXPECT_FALSE(mover->grounded);
    EXPECT_GT(mover->falling_distance, 1.25f);
    // In the air the distance is the height lost since the teleport, so it must match 5 - y at
    // this very frame.
    EXPECT_NEAR(mover->falling_distance, 5.0f - player->transform().position().y, 1e-4f);
    run(1.0f);
    EXPECT_TRUE(mover->grounded);
    EXPECT_FLOAT_EQ(mover->falling_distance, 0.0f);
    // Landing resets the running distance but keeps the finished fall here, for whoever reads it
    // afterwards.
    EXPECT_NEAR(mover->last_fall_distance, 5.0f, 0.03f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.03f);
    // One frame's length, although 1.4 s have passed since the teleport.
    EXPECT_NEAR(mover->moved_time, 1.0f / 60.0f, 1e-4f);
}

TEST_F(PlayerMoverTest, AWallStopsTheWalkAndTheBodySlidesAlongIt) {
    build();
    box("Wall", {0.0f, 1.0f, 3.0f}, {20.0f, 2.0f, 0.5f});
    controls->move_y = 1.0f;
    controls->move_x = 0.5f;
    run(2.0f);
    const Vec3 p = player->transform().position();
    // The wall's near face is at 3 - 0.25 = 2.75 and the body's centre stops one radius before it;
    // 0.01 is tolerance.
    EXPECT_LT(p.z, 3.0f - 0.25f - mover->radius + 0.01f);
    EXPECT_GT(p.z, 2.0f);
    // Input of 0.5 sideways to 1 forward would bring the body to x of about 1.4 at most by the
    // time it reaches the wall, so passing 3 proves that it slid on.
    EXPECT_GT(p.x, 3.0f);  // kept moving sideways along the wall
}

TEST_F(PlayerMoverTest, JumpRisesToItsHeightAndLands) {
    build();
    // The jump is pressed only after two frames, once the body has had time to settle on the
    // floor.
    frames(2);
    controls->jump_pressed = true;
    frames(1);
    EXPECT_TRUE(mover->jumping);
    float top = 0.0f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        // The peak is sampled once per frame and can fall between two samples, which the tolerance
        // of 0.1 below allows for. The 90 frames also have to cover the landing.
        top = std::max(top, player->transform().position().y);
    }
    EXPECT_NEAR(top, mover->jump_height, 0.1f);
    EXPECT_FALSE(mover->jumping);
    EXPECT_TRUE(mover->grounded);
}

TEST_F(PlayerMoverTest, LeanMovesTheLeanPointSideways) {
    build();
    controls->lean = -1.0f;
    // A second lets the lean reach its full amount; -1 then puts the point half a unit to the
    // side.
    run(1.0f);
    EXPECT_FLOAT_EQ(mover->lean_amount, -1.0f);
    EXPECT_FLOAT_EQ(mover->lean_position, -0.5f);
    const Vec3 lean = mover->lean_object->transform().local_position();
    EXPECT_FLOAT_EQ(lean.x, -0.5f);
    // The lean point also carries the standing camera height, so leaning must leave it at 1.6.
    EXPECT_FLOAT_EQ(lean.y, 1.6f);
    controls->lean = 0.0f;
    run(1.0f);
    EXPECT_FLOAT_EQ(mover->lean_amount, 0.0f);
}

}  // namespace
}  // namespace rl::test
