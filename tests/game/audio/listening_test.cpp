// The game's sounds as they are heard: each game frame is followed by one frame of OpenAL
// Soft's loopback mix, so the recording is the same on every run.
#include <filesystem>

#include "game/audio/interactive_sound_player.h"
#include "game/audio/music_sound_on_off.h"
#include "game/audio/play_fx.h"
#include "game/menus/main_menu_1.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/audio/clip_generator.h"
#include "platform/kit/npc_weapon.h"
#include "tests/audio/mix_recording.h"
#include "tests/game/audio/audio_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// At the device's 44100 Hz one frame is exactly 735 samples, so frames and recorded sound do not
// drift apart.
constexpr double kFrame = 1.0 / 60.0;

// The default output is shared by the whole process, so the destructor puts the silent one back
// for the tests that run afterwards.
class Listening : public AudioTest {
protected:
    Listening() {
        AudioSystem::set_default_output(AudioOutput::loopback);
        listener.add_component<AudioListener>();
    }
    ~Listening() override { AudioSystem::set_default_output(AudioOutput::silent); }

    /// A steady tone written as a 44.1 kHz WAV file; returns its asset name.
    std::string tone_file(const std::string& name, float seconds, float hz, float amplitude = 0.3f) {
        ToneSettings tone;
        tone.frequency_hz = hz;
        tone.seconds = seconds;
        tone.amplitude = amplitude;
        tone.sample_rate = 44100;
        generate_tone(name, tone)->save_wav(assets / (name + ".wav"));
        return name + ".wav";
    }

    /// The sound of the frame time that has begun, then the next frame: what is started
    /// during a frame or between two is heard from that frame's time on, as in the game.
    void listen(double seconds) {
        AudioDevice& device = engine().system<AudioSystem>().device();
        // Inside a helper this assertion leaves only the helper; the test goes on, but it is
        // already marked as failed.
        ASSERT_EQ(device.render_rate(), 44100) << "OpenAL Soft's loopback device did not open";
        // Rounded and not cut off, so that 0.3 s gives 18 frames even if the division comes out
        // slightly below 18.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
            mix.record(device, kFrame);
            frames(1);
        }
    }

    Object& listener = make("Main Camera");
    MixRecording mix;
};

struct EffectCase {
    const char* name;
    bool muted;
    float sound_volume;  ///< the last known effects volume
    float stored_volume;  ///< "sound_value", applied to the source by the effects applier
    bool heard;
};
// GoogleTest prints parameters through this function, so a failure shows the case's name instead
// of the bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class EffectHeard : public Listening, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectHeard, ClickIsSilentOnlyWhenMutedOrAtVolumeZero) {
    const EffectCase& c = GetParam();
    // Stored before the applier is added, and one frame is run before the click, so the source
    // already has its volume when the sound starts.
    prefs().set_float(keys::kSoundValue, c.stored_volume);
    GameManager1::isSoundMute = c.muted;
    GameManager1::sound_volume = c.sound_volume;
    listener.add_component<AudioSource>();
    // Makes this applier follow the effects volume instead of the music volume.
    listener.add_component<music_sound_on_off>().isMusic = false;
    play_fx& fx = listener.add_component<play_fx>();
    fx.click = tone_file("click", 0.3f, 441.0f);
    listen(kFrame);
    listener.send_message("Click");
    listen(0.3);
    // The same tone from a plain source at full volume, in no sound group, for the level a
    // centred sound has.
    AudioSource& reference = make("Reference").add_component<AudioSource>();
    reference.group = SoundGroup::none;
    reference.play_one_shot(engine().system<AudioSystem>().clip(fx.click));
    // The click starts at about 0.017 s and the reference at about 0.317 s. The windows measured
    // below lie inside the two tones, away from their starts and ends.
    listen(0.3);
    const float full = mix.peak(0.35, 0.55);
    // Guards the division below and makes sure that the recording works at all; otherwise a dead
    // mix would pass the silent cases.
    ASSERT_GT(full, 0.1f);
    if (c.heard) {
        // Both tones come from the same clip, so their ratio is the volume applied to the click: a
        // stored 0.5 must give half the reference's peak.
        EXPECT_NEAR(mix.peak(0.05, 0.25) / full, c.stored_volume, 0.01f);
    } else {
        // The window ends at 0.3 s, just before the reference starts, so even one audible sample
        // in it belongs to the click.
        EXPECT_EQ(mix.peak(0.0, 0.3), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EffectHeard,
                         ::testing::Values(EffectCase{"sounding", false, 0.5f, 1.0f, true},
                                           EffectCase{"muted with its volume at zero", true, 0.0f, 1.0f, false},
                                           EffectCase{"muted but with volume left", true, 0.5f, 1.0f, true},
                                           EffectCase{"stored volume of zero", false, 0.5f, 0.0f, false},
                                           EffectCase{"stored volume of a half", false, 0.5f, 0.5f, true}),
                         CaseName{});

struct SoldierCase {
    const char* name;
    float effects_volume;  ///< "sound_value" before the switch is touched
    bool switched_off;     ///< the main menu's Sound switch pressed once
    float own_volume;      ///< the volume the soldier's component gives its source
    float heard;           ///< amplitude relative to the same sound at full volume
};
void PrintTo(const SoldierCase& c, std::ostream* out) { *out << c.name; }

// A soldier's step or shout: a source his own component made and sets, with no volume applier
// beside it, while the camera's applier carries the effects volume.
class SoldierHeard : public Listening, public ::testing::WithParamInterface<SoldierCase> {
protected:
    SoldierHeard() {
        listener.add_component<AudioSource>();
        listener.add_component<music_sound_on_off>();
        // The parameter can be read in a constructor because GoogleTest sets it before it creates
        // the fixture.
        prefs().set_float(keys::kSoundValue, GetParam().effects_volume);
    }
    AudioSource& soldier_source(const char* name, float volume) {
        Object& soldier = make(name);
        // Straight ahead of the listener, so the sound is centred. Soldier and reference share
        // this place and the distance settings, so the loss over distance cancels out in the
        // ratio.
        soldier.transform().set_position({0.0f, 0.0f, 3.0f});
        AudioSource& source = soldier.add_component<AudioSource>();
        source.clip_name = tone_file("step", 0.3f, 441.0f);
        source.spatial_blend = 1.0f;
        source.rolloff = 1;
        source.max_distance = 10.0f;
        source.doppler_level = 0.0f;
        source.volume = volume;
        return source;
    }
};

TEST_P(SoldierHeard, FollowsTheSoundSwitchAndTheEffectsVolumeOnTopOfItsOwn) {
    const SoldierCase& c = GetParam();
    main_menu_1& menu = make("Menu").add_component<main_menu_1>();
    listen(kFrame);
    if (c.switched_off) menu.sound_clicked(nullptr);
    // Gives the pressed switch a frame to take effect before the sound starts.
    listen(kFrame);
    soldier_source("Soldier", c.own_volume).play();
    listen(0.3);
    AudioSource& reference = soldier_source("Reference", 1.0f);
    reference.group = SoundGroup::none;
    reference.play();
    listen(0.3);
    // Two single frames come first, so the soldier sounds from about 0.033 to 0.333 s and the
    // reference from there to 0.633 s. The silent check below therefore stops at 0.33 s.
    const float full = mix.peak(0.4, 0.6);
    ASSERT_GT(full, 0.05f);
    if (c.heard == 0.0f) {
        EXPECT_EQ(mix.peak(0.0, 0.33), 0.0f);
    } else {
        // The volumes multiply: effects at 0.5 and his own 0.6 must give 0.3 of the reference.
        EXPECT_NEAR(mix.peak(0.08, 0.28) / full, c.heard, 0.01f);
    }
}

// His own volume of 0.6 must not bring the sound back once the switch is off, which is why the
// last case sets both.
INSTANTIATE_TEST_SUITE_P(Table, SoldierHeard,
                         ::testing::Values(SoldierCase{"effects full", 1.0f, false, 1.0f, 1.0f},
                                           SoldierCase{"effects at a half", 0.5f, false, 1.0f, 0.5f},
                                           SoldierCase{"effects at a half and his own volume", 0.5f, false, 0.6f, 0.3f},
                                           SoldierCase{"sound switched off", 1.0f, true, 1.0f, 0.0f},
                                           SoldierCase{"sound switched off and his own volume", 0.5f, true, 0.6f, 0.0f}),
                         CaseName{});

// The voice component is added while the members are initialised, before the constructor body adds
// the source it plays through; the frame at the end lets both start. The radio is declared first
// because the voice is made on it.
class RadioHeard : public Listening {
protected:
    RadioHeard() {
        radio.add_component<AudioSource>();
        voice.generic_vol = 1.0f;
        listen(kFrame);
    }
    Object& radio = make("Radio");
    interactive_sound_player& voice = radio.add_component<interactive_sound_player>();
};

TEST_F(RadioHeard, QueuedLineStartsOnlyWhenTheFirstHasEnded) {
    const std::string first = tone_file("first", 0.5f, 441.0f);
    // The lengths differ so that the end of the second line can be told from that of the first:
    // the first runs to about 0.52 s and the second to about 0.78 s, which leaves silence from 0.8
    // s on.
    const std::string second = tone_file("second", 0.25f, 661.5f);
    voice.generic_player(first);
    voice.generic_player(second);
    listen(1.0);
    const float alone = mix.peak(0.05, 0.45);
    ASSERT_GT(alone, 0.1f);
    // Lines sounding together would add up to nearly twice the level of one, far above the 5
    // percent allowed here.
    EXPECT_LT(mix.peak(0.0, 1.0), alone * 1.05f) << "the two lines never sound together";
    EXPECT_NEAR(mix.peak(0.6, 0.7), alone, alone * 0.05f) << "the second line follows";
    // The stretch from 0.1 to 0.7 s spans the change of lines, and a pause of at most two frames,
    // about 33 ms, is accepted there.
    EXPECT_LT(mix.longest_quiet(0.1, 0.7, 1e-3f), 2.5 * kFrame) << "and follows at once";
    EXPECT_EQ(mix.peak(0.8, 1.0), 0.0f);
}

TEST_F(RadioHeard, NothingIsSpokenWhileEffectsAreMuted) {
    GameManager1::isSoundMute = true;
    voice.generic_player(tone_file("line", 0.3f, 441.0f));
    // A second way into the radio besides the queued line; both have to respect the mute flag.
    voice.play_mans_left(0);
    listen(0.4);
    EXPECT_EQ(mix.peak(0.0, 0.4), 0.0f);
}

struct RiflemanCase {
    const char* name;
    Vec3 position;
    bool louder_left;
};
void PrintTo(const RiflemanCase& c, std::ostream* out) { *out << c.name; }

class RiflemanHeard : public Listening, public ::testing::WithParamInterface<RiflemanCase> {};

TEST_P(RiflemanHeard, ShotComesFromHisSide) {
    Object& rifleman = make("Rifleman");
    rifleman.transform().set_position(GetParam().position);
    // The clip is given to the source and not to the weapon, so the shot is heard through the
    // rifleman's own source and from his position.
    AudioSource& gun = rifleman.add_component<AudioSource>();
    gun.clip_name = tone_file("shot", 0.3f, 441.0f);
    gun.spatial_blend = 1.0f;
    gun.rolloff = 1;
    gun.max_distance = 150.0f;
    NpcWeapon& weapon = rifleman.add_component<NpcWeapon>();
    listen(kFrame);
    ASSERT_TRUE(weapon.fire_one_shot());
    listen(0.3);
    const float left = mix.rms(0.0, 0.3, Channel::left);
    const float right = mix.rms(0.0, 0.3, Channel::right);
    // Tells a shot that was not heard at all from one heard on the wrong side.
    ASSERT_GT(left + right, 0.01f);
    if (GetParam().louder_left) {
        EXPECT_GT(left, 2.0f * right);
    } else {
        EXPECT_GT(right, 2.0f * left);
    }
}

// With 30 units to the side and 5 ahead, he stands about 80 degrees off the listener's front, so
// the two channels differ clearly; the distance of about 30 is well within the 150 maximum.
INSTANTIATE_TEST_SUITE_P(Table, RiflemanHeard,
                         ::testing::Values(RiflemanCase{"to the left", {-30.0f, 0.0f, 5.0f}, true},
                                           RiflemanCase{"to the right", {30.0f, 0.0f, 5.0f}, false}),
                         CaseName{});

struct PauseCase {
    const char* name;
    float spatial_blend;
    bool heard_while_paused;
};
void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PausedGame : public Listening, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedGame, PositionalSoundsHoldAndFlatOnesPlayOn) {
    Object& holder = make("Sound");
    holder.transform().set_position({0.0f, 0.0f, 5.0f});
    AudioSource& source = holder.add_component<AudioSource>();
    // Two seconds outlast the 1.2 s recorded, so silence can only come from the pause and not from
    // the clip's end.
    source.clip_name = tone_file("long", 2.0f, 441.0f);
    source.spatial_blend = GetParam().spatial_blend;
    // The source is 5 units away, inside this distance, so the positional case loses no level and
    // can be held to the same threshold as the flat one.
    source.min_distance = 10.0f;
    source.play();
    listen(0.5);
    set_time_scale(0.0f);
    listen(0.5);
    // Measured from 0.55 s, a little after the pause at 0.5 s, so that the tail of the sound is
    // left out.
    EXPECT_EQ(mix.peak(0.55, 1.0) > 0.05f, GetParam().heard_while_paused);
    // Half a second passed before the pause and half a second during it: a flat source has played
    // 1.0 s, while a positional one is held at 0.5 s.
    EXPECT_NEAR(source.time(), GetParam().heard_while_paused ? 1.0f : 0.5f, 0.05f);
    set_time_scale(1.0f);
    listen(0.2);
    EXPECT_GT(mix.peak(1.05, 1.2), 0.05f) << "heard again once play resumes";
    // The last 0.2 s add to both, giving 1.2 s and 0.7 s: the held sound goes on from where it
    // stopped and neither restarts nor skips ahead.
    EXPECT_NEAR(source.time(), GetParam().heard_while_paused ? 1.2f : 0.7f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, PausedGame,
                         ::testing::Values(PauseCase{"music or interface", 0.0f, true},
                                           PauseCase{"soldiers rifle", 1.0f, false}),
                         CaseName{});

struct AirStrikeCase {
    const char* name;
    float effects_volume;  ///< "sound_value"
    bool heard;
};
void PrintTo(const AirStrikeCase& c, std::ostream* out) { *out << c.name; }

// The air strike's own prefabs and sounds, heard from the player's place.
class AirStrikeHeard : public Listening, public ::testing::WithParamInterface<AirStrikeCase> {
protected:
    // The engine under test reads from a temporary asset folder, so the shipped prefabs and the
    // sounds listed with them are copied there before anything is placed.
    AirStrikeHeard() {
        const std::filesystem::path root = std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "assets";
        for (const char* file : {"prefabs/jet.prefab.json", "prefabs/explosion.prefab.json", "audio/fx/jet.ogg",
                                 "audio/fx/explosion.ogg", "audio/fx/explosion_far.ogg"}) {
            // Copying a file does not create the folders above it, so they have to be made first.
            std::filesystem::create_directories((assets / file).parent_path());
            std::filesystem::copy_file(root / file, assets / file);
        }
        prefs().set_float(keys::kSoundValue, GetParam().effects_volume);
        listener.set_tag("MainCamera");
    }
    Object& place(const char* prefab, Vec3 at) {
        return engine().instantiate(engine().prefabs().get(prefab), at, identity_rotation());
    }
};

TEST_P(AirStrikeHeard, BlastToTheLeftIsHeardThereAtTheEffectsVolume) {
    place("explosion", {-40.0f, 0.0f, 10.0f});
    listen(1.0);
    const float left = mix.rms(0.0, 1.0, Channel::left);
    const float right = mix.rms(0.0, 1.0, Channel::right);
    if (GetParam().heard) {
        EXPECT_GT(left, 0.01f);
        EXPECT_GT(left, 2.0f * right);
        // Full scale is 1.0; staying below it means that the blast does not clip.
        EXPECT_LT(mix.peak(0.0, 1.0), 1.0f);
    } else {
        EXPECT_EQ(mix.peak(0.0, 1.0), 0.0f);
    }
}

TEST_P(AirStrikeHeard, JetRoarsLouderAsItComesOverhead) {
    place("jet", {0.0f, 0.0f, 0.0f});
    listen(3.0);
    if (GetParam().heard) {
        EXPECT_GT(mix.rms(0.0, 0.5), 0.001f) << "heard from afar";
        // The jet is loudest around 2 s, so a window centred there is compared with the first half
        // second. Changing the prefab's path or speed moves that moment and this window with it.
        EXPECT_GT(mix.rms(1.7, 2.3), 2.0f * mix.rms(0.0, 0.5)) << "and loud overhead";
        EXPECT_LT(mix.peak(0.0, 3.0), 1.0f);
    } else {
        EXPECT_EQ(mix.peak(0.0, 3.0), 0.0f);
    }
}

// Both tests above run for both cases, so the switched-off volume is checked for the jet as well
// as for the blast.
INSTANTIATE_TEST_SUITE_P(Table, AirStrikeHeard,
                         ::testing::Values(AirStrikeCase{"effects at a half", 0.5f, true},
                                           AirStrikeCase{"effects switched off", 0.0f, false}),
                         CaseName{});

}  // namespace
}  // namespace rl::test
