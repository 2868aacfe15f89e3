// The opacity fades of raw images and images, the mute icons and the zoom label.
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/curve_fadeout.h"
#include "game/ui_motion/curve_fadeout_image.h"
#include "game/ui_motion/sprite_switch.h"
#include "game/ui_motion/test.h"
#include "tests/game/ui_motion/motion_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using Fade = MotionTest;

TEST_F(Fade, RawImageFadesInFromHalfAtFirstAndFromTransparentLater) {
    Object& picture = make("Picture");
    auto& image = picture.add_component<RawImage>();
    // The alpha of 0.8 is there to be ignored: the fade takes over the colour but aims at full
    // opacity.
    image.color = {0.2f, 0.4f, 0.6f, 0.8f};
    auto& fade = picture.add_component<curve_fadeout>();

    frames(1);
    EXPECT_EQ(fade.target_color, Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(image.color.w, 0.5f) << "from half (the curve's factor is 0 on the first frame)";
    // At speed 2 the fade needs about 30 frames, so 40 leave room for the end.
    frames(40);
    EXPECT_NEAR(image.color.w, 1.0f, 1e-4f);

    picture.set_active(false);
    picture.set_active(true);
    // No frame has run since the object was switched on, so the transparent start is set by the
    // appearance itself and the old opacity is never drawn.
    EXPECT_EQ(image.color, Vec4(0.2f, 0.4f, 0.6f, 0.0f)) << "later appearances from transparent";
    frames(40);
    EXPECT_NEAR(image.color.w, 1.0f, 1e-4f);
}

TEST_F(Fade, ImageFadeRunsBetweenItsOffsetsThenShowsTheNextAndHidesItself) {
    Object& flash = make("Flash");
    Object& next = make("Next");
    auto& image = flash.add_component<ui::Image>();
    image.color = {1.0f, 0.0f, 0.0f, 1.0f};
    auto& fade = flash.add_component<curve_fadeout_image>();
    fade.initial_offset = 0.2f;
    fade.final_offset = 0.9f;
    fade.should_disable = true;
    fade.next_obj = {Ref<Object>(&next)};
    // Switched off by hand, so the check in the loop does not depend on the first appearance doing
    // it.
    next.set_active(false);

    frames(1);
    EXPECT_EQ(image.color.w, 0.2f);
    // The second condition is needed because the fade hides its own object, after which its
    // progress may no longer grow and the loop would not end.
    while (fade.incrementStep < 1.0f && flash.active_self()) {
        EXPECT_FALSE(next.active_self());
        frames(1);
    }
    EXPECT_NEAR(image.color.w, 0.9f, 1e-3f);
    // Only the alpha may change; the tint stays as it was set.
    EXPECT_EQ(Vec3(image.color), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(next.active_self());
    EXPECT_FALSE(flash.active_self()) << "should_disable hides it at the end";

    flash.set_active(true);
    EXPECT_FALSE(next.active_self()) << "a later appearance switches the next ones off";
    EXPECT_EQ(image.color.w, 0.2f);
}

// The stored values are mute flags, so "yes" means silent and "no" means audible.
struct IconCase {
    const char* name;
    const char* music;
    const char* sound;
    const char* at_start;   ///< by "Sound"
    const char* music_icon;  ///< after sprite_swap
    friend void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }
};

class MuteIcon : public MotionTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(MuteIcon, ShowsTheMutedSpriteWhileTheStoredFlagIsYes) {
    // Stored before the first frame, in which the icon is chosen.
    prefs().set_string(keys::kMusic, GetParam().music);
    prefs().set_string(keys::kSound, GetParam().sound);
    Object& button = make("MuteButton");
    auto& image = button.add_component<ui::Image>();
    auto& icons = button.add_component<sprite_switch>();
    icons.image_1 = "icon_speaker";
    icons.image_2 = "icon_speaker-off";
    frames(1);
    EXPECT_EQ(image.sprite, GetParam().at_start);
    // sprite_swap shows the state of the music and sprite_swap2 that of the sound, so the second
    // call must bring back the sprite shown at the start.
    icons.sprite_swap();
    EXPECT_EQ(image.sprite, GetParam().music_icon);
    icons.sprite_swap2();
    EXPECT_EQ(image.sprite, GetParam().at_start);
}

// The last two cases mute one setting each and expect opposite sprites, so reading the wrong key
// fails in both; with both on, the mix-up would go unnoticed.
INSTANTIATE_TEST_SUITE_P(Cases, MuteIcon,
                         ::testing::Values(IconCase{"BothOn", "no", "no", "icon_speaker", "icon_speaker"},
                                           IconCase{"SoundMuted", "no", "yes", "icon_speaker-off", "icon_speaker"},
                                           IconCase{"MusicMuted", "yes", "no", "icon_speaker", "icon_speaker-off"}),
                         CaseName{});

TEST_F(Fade, ZoomLabelShowsTheZoomTimesTen) {
    Object& label = make("ZoomLabel");
    auto& text = label.add_component<Text>();
    game_data::Instance()->zoom = 3;
    // Needs its namespace, because inside rl::test the bare name `test` finds the namespace
    // instead of the component.
    label.add_component<rl::motion::test>().zoom_level_text = &text;
    frames(1);
    EXPECT_EQ(text.text, "30X");
}

}  // namespace
}  // namespace rl::test
