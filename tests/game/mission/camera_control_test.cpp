// The player camera on a real player rig: the view at the head from the first frame, the paused
// camera, the rigid follow after the scene starts, the landing dip, the follow under another
// parent, the third-person zoom limits, the obstacle correction and its ignored tags, and the
// return to first person.
#include <string>

#include "game/mission/camera_control.h"
#include "tests/kit/player_rig_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Steps CameraControl through simulated frames on the player rig and checks where the camera and
// pivot end up, together with the timers and flags that led there. Each rig test calls build
// first, because cam() dereferences a pointer that is null until then. The toggle helpers write to
// the rig's controls and then step frames, so the component has already reacted when they return.
// Time since the scene start matters: a test that needs the settled follow first runs past the
// rigid opening, and third-person tests run on after a tap until the switch is done.
class CameraControlTest : public PlayerRig {
protected:
    /// The rig with the player camera on its main camera, which moves the pivot itself.
    void build(int weapon_count = 1) {
        // The qualified name is needed: a plain build call would find this method again and
        // recurse without end.
        PlayerRig::build(weapon_count);
        // With EyeFollow off, the pivot position that the tests check comes from CameraControl
        // alone.
        pivot->get_component<EyeFollow>()->set_enabled(false);
        camera_control = &camera->add_component<CameraControl>();
        // The one reference set by hand; the first test expects the component to find the weapon
        // object, rack, look, mover and current weapon by itself within a frame.
        camera_control->playerObj = player;
    }
    CameraControl& cam() { return *camera_control; }
    CameraControl* camera_control = nullptr;
    /// A short tap of the toggle-camera control (pressed and released in one frame).
    void tap_toggle() {
        // Only the press is raised and the held flag is left alone, which is what makes this a tap
        // and not the start of a hold.
        controls->toggle_camera_pressed = true;
        frames(1);
    }
    /// Holds the toggle control for `seconds`, scrolling the wheel by `scroll` every frame.
    void hold_toggle(float seconds, float scroll = 0.0f) {
        controls->toggle_camera_pressed = true;
        // Frames are counted at 60 a second and the cast drops a part frame, so 1.0 gives 60
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            controls->toggle_camera_held = true;
            controls->set_axis("Mouse Scroll Wheel", scroll);
            frames(1);
        }
    }
    void release_toggle() {
        // hold_toggle does not let go of the control, so the release is a separate step, with one
        // frame for the component to notice it.
        controls->toggle_camera_held = false;
        frames(1);
    }
};

TEST_F(CameraControlTest, SoldiersFindThePlayerAndTheWeaponObjectHere) {
    build();
    frames(1);
    EXPECT_EQ(cam().playerObj.get(), player);
    EXPECT_EQ(cam().weaponObj.get(), gun);
    EXPECT_EQ(cam().WeaponRackComponent.get(), rack);
    EXPECT_EQ(cam().LookInputComponent.get(), look);
    EXPECT_EQ(cam().MoverComponent.get(), mover);
    EXPECT_EQ(cam().CurrentWeaponUnitComponent.get(), &weapon(0));
}

TEST_F(CameraControlTest, FirstPersonCameraSitsAtTheHead) {
    build();
    run(2.0f);
    const Vec3 head = player->transform().position() + kUp * mover->mid_position;
    EXPECT_LT(distance(camera->transform().position(), head), 0.01f);
    EXPECT_LT(distance(pivot->transform().position(), head), 0.01f);
}

TEST_F(CameraControlTest, TheViewStartsAtTheHeadRatherThanRisingFromTheFeet) {
    // From the feet the rifle held below the eye would sink under the ground on the first frames.
    build();
    for (int i = 0; i < 3; ++i) {
        frames(1);
        // Measured from the player's own height, so a small settling of the body on the ground
        // does not count as camera movement.
        const float eye = camera->transform().position().y - player->transform().position().y;
        EXPECT_NEAR(eye, mover->mid_position, 0.05f) << "frame " << i;
    }
}

TEST_F(CameraControlTest, PausedTimeHoldsTheCamera) {
    build();
    run(1.0f);
    engine().time().set_time_scale(0.0f);
    const Vec3 held = camera->transform().position();
    const Quat turned = camera->transform().rotation();
    const float land = cam().landValue;
    // Both the player and the look input change while time stands still; a camera that still
    // followed either one would differ from the held values.
    player->transform().set_position({5.0f, 0.0f, 5.0f});
    controls->look_x = 30.0f;
    frames(30);
    EXPECT_EQ(camera->transform().position(), held);
    EXPECT_EQ(camera->transform().rotation(), turned);
    EXPECT_FLOAT_EQ(cam().landValue, land);
}

TEST_F(CameraControlTest, FollowIsRigidForThreeQuartersOfASecondThenEasesToTheSmoothing) {
    build();
    run(0.5f);
    EXPECT_FLOAT_EQ(cam().lerpSpeedAmt, 0.0f);
    player->transform().set_position({3.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(camera->transform().position().x, 3.0f, 1e-3f) << "rigid: the camera is at the head at once";
    while (cam().lerpSpeedAmt == 0.0f) frames(1);
    // The loop stops at the first frame with a nonzero lerpSpeedAmt, so the time may overshoot
    // 0.75 by a frame or two, up to about 0.783.
    EXPECT_GE(now(), 0.75f);
    EXPECT_LT(now(), 0.75f + 2.0f / 60.0f);
    EXPECT_NEAR(cam().lerpSpeedAmt, 1.0f / 60.0f, 1e-5f) << "eases by one unit per second";
    run(0.3f);
    // Growing by one unit per second, 0.3 seconds would add 0.3; the value stops at its cap of
    // 0.075, reached after about five frames.
    EXPECT_FLOAT_EQ(cam().lerpSpeedAmt, 0.075f);
    player->transform().set_position({6.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_LT(camera->transform().position().x, 5.0f) << "smoothed now";
}

TEST_F(CameraControlTest, ScriptMoveMakesTheFollowRigidAgain) {
    build();
    // Two seconds is well past the rigid opening, so the zero expected below can only come from
    // the teleport.
    run(2.0f);
    mover->teleport({10.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_FLOAT_EQ(cam().movingTime, mover->moved_time);
    EXPECT_FLOAT_EQ(cam().lerpSpeedAmt, 0.0f);
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 1e-3f);
}

TEST_F(CameraControlTest, RollReturnsAtThirtyTwoDuringTheFirstSecond) {
    build();
    run(0.5f);
    EXPECT_FLOAT_EQ(cam().returnSpeedAmt, 32.0f);
    // Now 1.1 seconds in, just past the first second, so the scope's own return speed applies.
    run(0.6f);
    EXPECT_FLOAT_EQ(cam().returnSpeedAmt, scope->roll_return_speed);
}

TEST_F(CameraControlTest, LandingDipRunsOnceAtSceneStartWithoutReachingTheWeapon) {
    build();
    run(0.15f);
    EXPECT_TRUE(cam().landState);
    EXPECT_LT(cam().landValue, 0.0f);
    EXPECT_FLOAT_EQ(scope->landing_dip, 0.0f) << "no dip on the weapon while the follow is rigid";
    run(0.3f);
    EXPECT_FLOAT_EQ(cam().landValue, 0.0f);
    const float started = cam().landStartTime;
    run(1.0f);
    // landState stays true after the dip has ended, so it does not tell whether a dip is running;
    // the unchanged start time is what shows that no second one began.
    EXPECT_TRUE(cam().landState);
    EXPECT_FLOAT_EQ(cam().landStartTime, started) << "on the ground no second dip starts";
}

TEST_F(CameraControlTest, LandingAfterAFallDipsTheWeapon) {
    build();
    run(1.0f);
    // A teleport also makes the follow rigid again, and a rigid follow keeps the dip off the
    // weapon. The drop has to outlast that period for the weapon's dip to be seen on landing.
    mover->teleport({0.0f, 10.0f, 0.0f});
    run(0.5f);
    EXPECT_FALSE(cam().landState) << "in the air after the previous dip ended";
    while (!mover->grounded) frames(1);
    const float landed = now();
    run(0.1f);
    EXPECT_TRUE(cam().landState);
    EXPECT_NEAR(cam().landStartTime, landed, 0.02f);
    EXPECT_LT(cam().landValue, 0.0f);
    // The weapon takes three tenths of the camera's dip: a landValue of -0.1 would give a gunDown
    // of -0.03.
    EXPECT_FLOAT_EQ(cam().gunDown, cam().landValue * 0.3f);
    EXPECT_FLOAT_EQ(scope->landing_dip, cam().gunDown);
    run(0.4f);
    EXPECT_FLOAT_EQ(cam().landValue, 0.0f);
}

TEST_F(CameraControlTest, PlayerUnderAnotherParentIsFollowedWithAHundredth) {
    build();
    // A bare object is enough, since only the change of parent should slow the follow from 0.075
    // to 0.01.
    Object& vehicle = scene().create_object("Vehicle");
    run(1.0f);
    EXPECT_FLOAT_EQ(cam().lerpSpeedAmt, 0.075f);
    player->set_parent(&vehicle);
    run(0.5f);
    EXPECT_FLOAT_EQ(cam().lerpSpeedAmt, 0.01f);
    player->set_parent(nullptr);
    run(0.5f);
    EXPECT_FLOAT_EQ(cam().lerpSpeedAmt, 0.075f);
}

TEST_F(CameraControlTest, TapEntersThirdPersonAndASecondTapReturnsToFirstPerson) {
    build();
    run(1.0f);
    tap_toggle();
    EXPECT_TRUE(cam().thirdPersonActive);
    run(1.0f);
    EXPECT_TRUE(cam().tpState);
    EXPECT_GT(distance(camera->transform().position(), player->transform().position() + kUp * 1.6f), 3.0f);
    tap_toggle();
    // The way back takes time: the second tap only starts the switch, and the third-person flags
    // are checked after it has finished.
    EXPECT_TRUE(cam().tpSwitching);
    run(2.0f);
    EXPECT_FALSE(cam().thirdPersonActive);
    EXPECT_FALSE(cam().tpSwitching);
    EXPECT_FALSE(cam().tpState);
    EXPECT_TRUE(look->enabled());
    EXPECT_LT(distance(camera->transform().position(), player->transform().position() + kUp * 1.6f), 0.05f);
}

TEST_F(CameraControlTest, WithoutFirstPersonATapInThirdPersonStaysThere) {
    build();
    cam().allowFirstPerson = false;
    run(1.0f);
    tap_toggle();
    run(0.5f);
    tap_toggle();
    // As long as the return to first person is given in the test above, so a switch started by
    // mistake would show.
    run(2.0f);
    EXPECT_TRUE(cam().thirdPersonActive);
    EXPECT_FALSE(cam().tpSwitching);
}

TEST_F(CameraControlTest, ThirdPersonZoomStaysWithinItsLimitsAndChangesOnlyWhileRotating) {
    build();
    run(1.0f);
    tap_toggle();
    run(0.5f);
    EXPECT_FLOAT_EQ(cam().zoomDistance, 6.5f);
    controls->set_axis("Mouse Scroll Wheel", -1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(cam().zoomDistance, 6.5f) << "the wheel zooms only while orbiting";
    // Negative scroll moves the camera out and positive moves it in; 60 frames each way are enough
    // to reach the limits of 10 and 1.45 from the starting 6.5.
    hold_toggle(1.0f, -1.0f);
    EXPECT_TRUE(cam().rotating);
    EXPECT_FLOAT_EQ(cam().zoomDistance, 10.0f);
    hold_toggle(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(cam().zoomDistance, 1.45f);
    release_toggle();
    EXPECT_FALSE(cam().rotating);
    EXPECT_TRUE(cam().thirdPersonActive) << "a long hold is no tap";
}

/// (tag of the obstacle behind the player, whether the camera moves in)
struct ObstacleCase {
    const char* name;  // the obstacle's tag
    bool pulled_in;
};

class ObstacleTest : public CameraControlTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, SphereCastPullsTheCameraInUnlessTheObstacleIsTagged) {
    const auto [tag, pulled_in] = GetParam();
    build();
    // The cast is limited to layer 0 in every case, so the wall's tag is the only thing that
    // differs between them.
    cam().clipMask = LayerMask::of({0}).to_int();
    // The wall spans z from -3.25 to -2.75, between the player and a camera that would otherwise
    // sit 6.5 units behind.
    Object& wall = box("Wall", {0.0f, 1.6f, -3.0f}, {10.0f, 6.0f, 0.5f});
    wall.set_tag(tag);
    run(1.0f);
    tap_toggle();
    run(1.5f);
    ASSERT_TRUE(cam().thirdPersonActive);
    if (pulled_in) {
        // targetDistance is a negative correction to the zoom distance: with the wall's near face
        // 2.75 away, 6.5 has to shrink by about 3.75. Zero means that nothing was in the way.
        EXPECT_LT(cam().targetDistance, -3.0f);
        EXPECT_GT(camera->transform().position().z, -3.0f + 0.25f) << "in front of the wall";
    } else {
        EXPECT_FLOAT_EQ(cam().targetDistance, 0.0f);
        EXPECT_LT(camera->transform().position().z, -4.0f) << "at full distance through the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, ObstacleTest,
                         ::testing::Values(ObstacleCase{"Untagged", true}, ObstacleCase{"Usable", false},
                                           ObstacleCase{"NoHitMark", false}),
                         CaseName{});

TEST(CameraControlClampAngle, TakesTheRemainderBy360ThenClamps) {
    struct Case {
        float angle, min, max, result;
    };
    // The remainder keeps its sign: 400 becomes 40 and -400 becomes -40. So -330 is not turned
    // into the equivalent 30 but clamps to the minimum of -25.
    for (const Case c : {Case{30.0f, -25.0f, 85.0f, 30.0f}, Case{400.0f, -360.0f, 360.0f, 40.0f},
                         Case{-400.0f, -360.0f, 360.0f, -40.0f}, Case{100.0f, -25.0f, 85.0f, 85.0f},
                         Case{-30.0f, -25.0f, 85.0f, -25.0f}, Case{-330.0f, -25.0f, 85.0f, -25.0f}}) {
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
    }
}

}  // namespace
}  // namespace rl::test
