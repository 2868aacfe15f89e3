// The effect player's volume rule, the music player, the volume appliers, the sliders and the
// mute by flags.
#include "game/audio/audio_pause.h"
#include "game/audio/ingame_music.h"
#include "game/audio/music_sound_on_off.h"
#include "game/audio/music_value.h"
#include "game/audio/play_fx.h"
#include "game/audio/sound_value.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/ui/slider.h"
#include "tests/game/audio/audio_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using Shots = std::vector<std::pair<std::string, float>>;

// One row of the mute table. Only the flag and an empty volume together silence an effect: muted
// at 0.5 plays, muted at 0.0 does not, and unmuted at 0.0 plays.
struct FxCase {
    std::string name;
    bool muted;
    float sound_volume;
    bool plays;
};
void PrintTo(const FxCase& c, std::ostream* os) { *os << c.name; }

// Serves the flag table and a plain TEST_F alike. GetParam has a value only in the TEST_P, so
// calling it from the other aborts the run.
class EffectPlayer : public AudioTest, public ::testing::WithParamInterface<FxCase> {
protected:
    Object& camera = make("Main Camera");
    AudioSource& source = camera.add_component<AudioSource>();
    play_fx& fx = camera.add_component<play_fx>();
};

TEST_P(EffectPlayer, PlaysUnlessMutedWithNoVolumeLeft) {
    fx.click = clip_file("click", 0.1f);
    GameManager1::isSoundMute = GetParam().muted;
    GameManager1::sound_volume = GetParam().sound_volume;
    frames(1);
    // The message finds its handler by name at run time, so renaming the method breaks this test
    // without a compile error.
    camera.send_message("Click");
    EXPECT_EQ(source.is_playing(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Flags, EffectPlayer,
                         ::testing::Values(FxCase{"muted with volume", true, 0.5f, true},
                                           FxCase{"muted without volume", true, 0.0f, false},
                                           FxCase{"unmuted without volume", false, 0.0f, true}),
                         CaseName{});

TEST_F(EffectPlayer, EachEffectHasItsVolume) {
    fx.click = clip_file("click", 0.1f);
    fx.back_btn = clip_file("back", 0.1f);
    fx.medic_sound = clip_file("medic", 0.1f);
    fx.play_sound = clip_file("play", 0.1f);
    fx.Lock = clip_file("lock", 0.1f);
    // This field is a list. With one entry, the clip that sounds is certain however one is picked.
    fx.player_killed = {clip_file("killed", 0.1f)};
    frames(1);
    for (const char* name : {"Click", "play_back_sound", "play_medic_sound", "play_btn_pressed", "LockButton",
                             "play_player_killed_sound"}) {
        camera.send_message(name);
    }
    // No frame runs between the messages, so all six clips are still sounding and are listed in
    // the order they were sent, each with its own volume scale.
    EXPECT_EQ(sounding(source), (Shots{{"click", 1.0f}, {"back", 0.8f}, {"medic", 0.3f}, {"play", 0.3f},
                                       {"lock", 1.0f}, {"killed", 1.0f}}));
}

class Music : public AudioTest {
protected:
    Object& speaker = make("Music");
    AudioSource& source = speaker.add_component<AudioSource>();
};

// Nothing here calls play: the component's first frame starts the source's own clip and lowers the
// volume to 0.3.
TEST_F(Music, StartsItsTrackQuietlyAndSwitchesByNumber) {
    source.clip_name = clip_file("menu", 2.0f);
    ingame_music& music = speaker.add_component<ingame_music>();
    music.clip1 = clip_file("one", 2.0f);
    music.clip2 = clip_file("two", 2.0f);
    frames(1);
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(source.clip()->name(), "menu");
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    music.change_music(1);
    EXPECT_EQ(source.clip()->name(), "one");
    // 1 picks clip1, while 7, which matches neither field's number, lands on clip2.
    music.change_music(7);
    EXPECT_EQ(source.clip()->name(), "two");
    EXPECT_TRUE(source.is_playing());
    // A switch starts the new track from its beginning rather than at the place the old one had
    // reached.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(Music, EffectsFollowTheStoredVolumeAndFallSilentAtZero) {
    // Added before the applier's first frame, so that the list it gathers holds both sources of
    // the object.
    AudioSource& second = speaker.add_component<AudioSource>();
    music_sound_on_off& applier = speaker.add_component<music_sound_on_off>();
    prefs().set_float("sound_value", 0.0f);
    frames(1);
    EXPECT_TRUE(source.mute && second.mute);
    EXPECT_EQ(applier.AudioSources.size(), 2u);
    // Only the stored value changes; the next frame alone lifts the mute and sets the new volume.
    prefs().set_float("sound_value", 0.1f);
    frames(1);
    EXPECT_FALSE(source.mute || second.mute);
    EXPECT_FLOAT_EQ(second.volume, 0.1f);
}

TEST_F(Music, MusicFollowsItsVolumeWithoutMuting) {
    speaker.add_component<music_sound_on_off>().isMusic = true;
    prefs().set_float("music_value", 0.0f);
    // A decoy: if the music applier read the effects' key, the source would stand at 0.9 instead
    // of 0.
    prefs().set_float("sound_value", 0.9f);
    frames(1);
    EXPECT_FALSE(source.mute);
    EXPECT_FLOAT_EQ(source.volume, 0.0f);
    prefs().set_float("music_value", 0.4f);
    frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
}

// The sound buttons move music_value and the music buttons move sound_value. The limit is checked
// before the step, not after: 0.95 is below it and goes to 1.05, where the next press up does
// nothing. Downwards, 0.05 goes to -0.05 and stays there.
TEST_F(Music, StepButtonsStepTheOtherKeyAndMayEndBeyondTheRange) {
    music_sound_on_off& applier = speaker.add_component<music_sound_on_off>();
    frames(1);
    prefs().set_float("music_value", 0.95f);
    applier.sound_volume_up();
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 1.05f);
    applier.sound_volume_up();
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 1.05f);
    applier.sound_volume_down();
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.95f);

    prefs().set_float("sound_value", 0.05f);
    applier.music_volume_down();
    applier.music_volume_down();
    EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), 0.05f - 0.1f);
}

TEST_F(Music, VictorySoundOnlyOnAMusicObject) {
    music_sound_on_off& applier = speaker.add_component<music_sound_on_off>();
    applier.victory_sound = clip_file("victory", 0.5f);
    frames(1);
    applier.stop_ingame_play_vic();
    EXPECT_FALSE(source.is_playing());
    // The flag is read at the call, so setting it after the first frame is enough.
    applier.isMusic = true;
    applier.stop_ingame_play_vic();
    EXPECT_EQ(sounding(source), (Shots{{"victory", 1.0f}}));
}

class VolumeSliders : public AudioTest {
protected:
    Object& panel = make("Settings");
    Slider& slider = make("MusicSlider", &panel).add_component<Slider>();
};

// With nothing stored, the first frame must bring the stored value, the slider and the static
// volume to the same 0.5.
TEST_F(VolumeSliders, AFreshInstallStartsAtHalf) {
    panel.add_component<music_value>().sen_slider = &slider;
    frames(1);
    EXPECT_FLOAT_EQ(prefs().get_float("music_value"), 0.5f);
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
}

TEST_F(VolumeSliders, AChangeIsStoredClampedAndShown) {
    prefs().set_float("sound_value", 0.2f);
    sound_value& volume = panel.add_component<sound_value>();
    volume.sen_slider = &slider;
    frames(1);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.2f);
    // Only the first pair names its type; the braced ones take theirs from it. -0.4 is stored as
    // 0, 1.7 as 1, and 0.6 is kept as it is.
    for (const auto& [moved, stored] : {std::pair{-0.4f, 0.0f}, {1.7f, 1.0f}, {0.6f, 0.6f}}) {
        slider.value = moved;
        // No frame follows, so the handler itself has to update both the stored value and the
        // static volume.
        volume.on_slider_change();
        EXPECT_FLOAT_EQ(prefs().get_float("sound_value"), stored) << moved;
        EXPECT_FLOAT_EQ(GameManager1::sound_volume, stored) << moved;
    }
}

TEST_F(Music, MuteByFlagsClearsTheSoundFlagAndMutesByFlagAndVolume) {
    AudioPause& pause = speaker.add_component<AudioPause>();
    GameManager1::isSoundMute = true;
    frames(1);
    EXPECT_FALSE(GameManager1::isSoundMute) << "nothing stores \"Audio\"";
    EXPECT_FALSE(source.mute);

    // Set again because the first frame cleared it. With the volume at zero too, the source now
    // mutes.
    GameManager1::isSoundMute = true;
    GameManager1::sound_volume = 0.0f;
    frames(1);
    EXPECT_TRUE(source.mute);
    // The test leaves the flag alone here; volume coming back is enough to unmute.
    GameManager1::sound_volume = 0.3f;
    frames(1);
    EXPECT_FALSE(source.mute);

    // From here the music pair decides. The sound volume is still 0.3, so the mute can only come
    // from the music flag and volume.
    pause.isMusic = true;
    GameManager1::isMusicMute = true;
    GameManager1::music_volume = 0.0f;
    frames(1);
    EXPECT_TRUE(source.mute);
}

}  // namespace
}  // namespace rl::test
