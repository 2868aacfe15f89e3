// The scale-up pop, paced by its hit sound or by its speed.
#include <vector>

#include "game/ui_motion/game_manager1.h"
#include "game/ui_motion/popup_scaling.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// The members below are initialised in order before the constructor body runs, so the objects
// exist before the components on them, and the sound source is on the icon before the pop.
class PopupScaling : public MotionTest {
protected:
    PopupScaling() {
        const std::vector<float> silence(2 * 8000, 0.0f);  // two seconds at 8 kHz
        SoundClip::from_samples("hit", silence, 1, 8000)->save_wav(assets / "hit.wav");
        icon.transform().set_position({4.0f, 3.0f, 0.0f});
        pop.hit_sound = "hit.wav";
        pop.sound_end_effect = &effect;
        pop.next_obj = {Ref<Object>(&label)};
    }

    int effect_copies() {
        int count = 0;
        // A clone counts only if it stands at the top of the scene; each match adds 1.
        for (const auto& root : engine().scenes().active_scene().roots()) count += root->name() == "Spark(Clone)";
        return count;
    }

    Object& effect = make("Spark");
    Object& label = make("Label");
    Object& icon = make("Icon");
    AudioSource& source = icon.add_component<AudioSource>();
    popup_scaling& pop = icon.add_component<popup_scaling>();
};

TEST_F(PopupScaling, SoundPacedPopSpendsATenthOfItsSoundOnTheFirstTenthThenRunsAtItsSpeed) {
    pop.is_sound_depended = true;
    int frame_count = 0;
    // The pop clears this flag itself when its paced part ends; the limit of 100 frames stops a
    // pop that never does.
    while (pop.is_sound_depended && frame_count < 100) {
        EXPECT_FALSE(source.is_playing()) << "the first start plays nothing";
        frames(1);
        ++frame_count;
    }
    // 0.1 × 2 s = 0.2 s, or 12 frames, give or take one and a half.
    EXPECT_NEAR(frame_count / 60.0f, 0.2f, 1.5f / 60.0f) << "0.1 of a 2 s sound";
    EXPECT_TRUE(source.is_playing()) << "the hit sound at the end of the paced part";
    ASSERT_EQ(effect_copies(), 1);
    // x and y come from the icon, while z is a depth of the effect's own.
    EXPECT_EQ(engine().find("Spark(Clone)")->transform().position(), Vec3(4.0f, 3.0f, -22.0f));

    const float t = pop.incrementStep;
    frames(1);
    EXPECT_NEAR(pop.incrementStep - t, 1.0f / 60.0f, 1e-5f) << "speed 1 from now on";
    EXPECT_FALSE(label.active_self());
    // Progress was a little over 0.1, so another second at speed 1 takes it past 1.
    frames(60);
    EXPECT_TRUE(label.active_self()) << "next objects once the pop has ended";
    EXPECT_NEAR(icon.transform().local_scale().x, 1.0f, 1e-4f);
    EXPECT_EQ(effect_copies(), 1);
}

TEST_F(PopupScaling, LaterAppearancesPlayTheHitSoundAtOnce) {
    pop.is_sound_depended = true;
    // Uses up the silent first start, so that the next appearance counts as a later one.
    frames(1);
    icon.set_active(false);
    icon.set_active(true);
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(icon.transform().local_scale(), Vec3(0.0f));
}

TEST_F(PopupScaling, MutedSoundPacedPopPlaysNothingAndRunsAtItsSpeed) {
    GameManager1::isSoundMute = true;
    pop.is_sound_depended = true;
    // Five frames give 0.083, still below 0.1, and two more give 0.117. Frame six would land right
    // on 0.1, where rounding decides, so it is not checked.
    frames(5);
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(pop.is_sound_depended);
    EXPECT_NEAR(pop.incrementStep, 5.0f / 60.0f, 1e-5f);
    frames(2);
    EXPECT_FALSE(pop.is_sound_depended);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(effect_copies(), 1) << "the effect is not a sound";
}

TEST_F(PopupScaling, WithoutASoundSourceNothingIsPlayed) {
    Object& bare = make("Bare");
    auto& quiet = bare.add_component<popup_scaling>();
    quiet.is_sound_depended = true;
    quiet.hit_sound = "hit.wav";
    // Enough for the first tenth at either pace: 6 frames by speed, 12 by the sound.
    frames(30);
    EXPECT_FALSE(quiet.is_sound_depended);
    bare.set_active(false);
    // Later appearances play the sound at once, so this covers the other place where a missing
    // source matters.
    bare.set_active(true);
    frames(60);
    EXPECT_NEAR(bare.transform().local_scale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace rl::test
