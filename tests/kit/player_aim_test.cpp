// Looking and zooming: the look follows the stored aiming sensitivity, the scope walks its
// zoom steps and answers the zoom dial sent to the object tagged "gun".
#include <utility>

#include "tests/kit/player_rig_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

/// (stored "sen_value", degrees turned by 10 units of look input)
struct SensitivityCase {
    const char* name;
    float sensitivity;
    // Ten units times the sensitivity after clamping: 0.5 gives 5, while 5.0 is held to 2 and
    // gives 20.
    float turned;
};

class LookSensitivityTest : public PlayerRig, public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(LookSensitivityTest, LookTurnsByTheInputTimesTheStoredSensitivity) {
    const auto [name, sen, turned] = GetParam();
    // Stored before build() creates the look, so the value is in place whenever the component
    // reads it.
    prefs().set_float("sen_value", sen);
    build();
    frames(1);
    controls->look_x = 10.0f;
    controls->look_y = 10.0f;
    frames(1);
    EXPECT_NEAR(look->yaw, turned, 1e-4f);
    EXPECT_NEAR(look->pitch, turned, 1e-4f);
    EXPECT_NEAR(player->transform().euler_angles().y, turned, 1e-3f);  // the body turns with the view
    // The upward part of a unit forward vector is the sine of the pitch: 20 degrees gives about
    // 0.342, positive when looking up.
    EXPECT_NEAR(dot(pivot->transform().forward(), kUp), std::sin(glm::radians(turned)), 1e-4f);  // up is up
}

INSTANTIATE_TEST_SUITE_P(Stored, LookSensitivityTest,
                         ::testing::Values(SensitivityCase{"One", 1.0f, 10.0f}, SensitivityCase{"Two", 2.0f, 20.0f},
                                           SensitivityCase{"Half", 0.5f, 5.0f},
                                           SensitivityCase{"BeyondTheSliderIsClamped", 5.0f, 20.0f}),
                         CaseName{});

TEST_F(PlayerRig, PitchStopsAtItsLimits) {
    build();
    controls->look_y = 500.0f;
    frames(1);
    EXPECT_FLOAT_EQ(look->pitch, look->max_pitch);
    // The second swing has to cross the whole range, from the upper limit to the lower, in one
    // frame.
    controls->look_y = -500.0f;
    frames(1);
    EXPECT_FLOAT_EQ(look->pitch, look->min_pitch);
}

TEST_F(PlayerRig, ZoomWalksItsStepsAndTheAimToggleLeavesThem) {
    build();
    frames(1);
    // Taking a pointer to member lets one helper press any button. The flag is never set back to
    // false here, so the expected steps hold only if each press acts once and does not repeat on
    // later frames.
    const auto press = [&](bool ControlState::*control) {
        controls->*control = true;
        frames(1);
        return scope->wanted_fov();
    };
    EXPECT_FLOAT_EQ(scope->wanted_fov(), 60.0f);
    EXPECT_FALSE(vitals->zoomed);
    EXPECT_FLOAT_EQ(press(&ControlState::aim_pressed), 30.0f);
    EXPECT_TRUE(vitals->zoomed);
    EXPECT_FLOAT_EQ(press(&ControlState::zoom_in_pressed), 15.0f);
    EXPECT_FLOAT_EQ(press(&ControlState::zoom_in_pressed), 7.5f);
    EXPECT_FLOAT_EQ(press(&ControlState::zoom_in_pressed), 7.5f);  // the last step holds
    // wanted_fov() changes with the press, but field_of_view moves towards it over time, hence the
    // second of waiting.
    run(1.0f);
    EXPECT_NEAR(scope->field_of_view, 7.5f, 0.01f);
    // Looking slows in proportion to the view: 7.5 / 60 is one eighth.
    EXPECT_NEAR(scope->look_scale(), 7.5f / 60.0f, 0.001f);
    EXPECT_FLOAT_EQ(press(&ControlState::zoom_out_pressed), 15.0f);
    // From the 15 degree step the toggle goes straight to 60 without stopping at 30.
    EXPECT_FLOAT_EQ(press(&ControlState::aim_pressed), 60.0f);
    EXPECT_FALSE(vitals->zoomed);
    EXPECT_FLOAT_EQ(press(&ControlState::zoom_out_pressed), 60.0f);  // no step below unzoomed
}

TEST_F(PlayerRig, HeldAimZoomsAndLettingGoLeavesEveryStepAndTheDial) {
    build();
    frames(1);
    controls->aim_pressed = controls->aim_held = true;
    frames(1);
    EXPECT_FLOAT_EQ(scope->wanted_fov(), 30.0f);
    // The held flag is written again before each frame until the release, so the test does not
    // depend on it lasting from one frame to the next.
    controls->aim_held = true;
    controls->zoom_in_pressed = true;
    frames(1);
    EXPECT_FLOAT_EQ(scope->wanted_fov(), 15.0f) << "the steps walk while the aim is held";
    controls->aim_held = true;
    // The dial is used on top of the steps, so the release below has two kinds of zoom to undo.
    scope->fov_radial_slider_value(80.0f);
    frames(1);
    EXPECT_TRUE(vitals->zoomed);
    controls->aim_held = false;
    frames(1);
    EXPECT_FLOAT_EQ(scope->wanted_fov(), 60.0f);
    EXPECT_FALSE(vitals->zoomed);
}

TEST_F(PlayerRig, ZoomDialValueSentToTheGunSetsTheView) {
    build();
    frames(1);
    // The tagged object is the weapon holder while the scope sits on the player, so the message
    // has to find its way from one to the other.
    Object* gun_object = engine().find_with_tag("gun");
    ASSERT_NE(gun_object, nullptr);
    struct Case {
        float dial;
        float fov;
        bool zoomed;
    };
    // Between 0 and 100 the expected view is 30 - 22.5 * dial / 100: a dial of 50 gives 18.75 and
    // 100 gives 7.5. Beyond 100 it stays at 7.5, and zero or less means unzoomed at 60.
    for (const Case c : {Case{50.0f, 18.75f, true}, Case{100.0f, 7.5f, true}, Case{150.0f, 7.5f, true},
                         Case{0.0f, 60.0f, false}, Case{-20.0f, 60.0f, false}}) {
        SCOPED_TRACE(c.dial);
        EXPECT_TRUE(gun_object->send_message("fov_radial_slider_value", c.dial));
        frames(1);
        EXPECT_FLOAT_EQ(scope->wanted_fov(), c.fov);
        EXPECT_EQ(vitals->zoomed, c.zoomed);
    }
}

}  // namespace
}  // namespace rl::test
