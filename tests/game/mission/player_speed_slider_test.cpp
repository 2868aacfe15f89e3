// The walking-speed slider: the stored setting (0.5 on a fresh install) is shown and times 19
// is the walking speed; a change is stored clamped to 0..1.
#include "game/mission/PlayerSpeedSlider.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

class PlayerSpeedSliderTest : public PlayerRig {
protected:
    // Any stored setting must be written before this call, because the slider takes it up when the
    // object is enabled here.
    PlayerSpeedSlider& build_slider() {
        build();
        Object& o = scene().create_object("SpeedSlider");
        // Kept inactive while it is put together, so that PlayerSpeedSlider is first enabled with
        // its Slider and PlayerWalker in place.
        o.set_active(false);
        slider = &o.add_component<Slider>();
        slider->min_value = -1.0f;  // wider than the setting, to see the clamp
        slider->max_value = 2.0f;
        PlayerSpeedSlider& speed = o.add_component<PlayerSpeedSlider>();
        speed.PlayerWalker = mover;
        o.set_active(true);
        frames(1);
        return speed;
    }
    Slider* slider = nullptr;
};

TEST_F(PlayerSpeedSliderTest, AFreshInstallSeedsHalfSpeed) {
    build_slider();
    // The fallback of -1 lies outside the setting's range, so a key that was never stored cannot
    // pass for 0.5.
    EXPECT_FLOAT_EQ(prefs().get_float("PlayerSen", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_FLOAT_EQ(mover->walk_speed, 9.5f);
}

TEST_F(PlayerSpeedSliderTest, ChangesAreStoredClampedAndSetTheWalkingSpeed) {
    PlayerSpeedSlider& speed = build_slider();
    struct Case {
        float slider;
        float stored;
        float walk_speed;
    };
    // Slider 0.25 gives 0.25 * 19 = 4.75. Slider 1.5 is stored as 1 and gives 19, and -0.5 is
    // stored as 0, which stops the walk.
    for (const Case c : {Case{1.0f, 1.0f, 19.0f}, Case{0.25f, 0.25f, 4.75f}, Case{1.5f, 1.0f, 19.0f},
                         Case{-0.5f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.slider);
        // Moves the slider silently, so the explicit call below is what handles the change.
        slider->set_value_without_notify(c.slider);
        speed.OnSliderChange();
        EXPECT_FLOAT_EQ(prefs().get_float("PlayerSen", -1.0f), c.stored);
        // The clamped value must also go back to the slider: after 1.5 it shows 1.
        EXPECT_FLOAT_EQ(slider->value, c.stored);
        EXPECT_FLOAT_EQ(mover->walk_speed, c.walk_speed);
    }
}

TEST_F(PlayerSpeedSliderTest, TheStoredSettingIsShownWhenEnabled) {
    prefs().set_float("PlayerSen", 0.8f);
    build_slider();
    EXPECT_FLOAT_EQ(slider->value, 0.8f);
    EXPECT_FLOAT_EQ(mover->walk_speed, 0.8f * 19.0f);
}

}  // namespace
}  // namespace rl::test
