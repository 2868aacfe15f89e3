// What the sound sources sound like once OpenAL Soft has mixed them: rendered frame by frame
// through its loopback device, so every run hears the same samples.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/audio/clip_generator.h"
#include "platform/audio/sound_source.h"
#include "tests/audio/mix_recording.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

// At the loopback rate of 44100 Hz one frame is exactly 735 samples, so rendering frame by frame
// builds up no rounding drift.
constexpr float kFrame = 1.0f / 60.0f;

// 441 Hz at 44100 Hz is exactly 100 samples per cycle, so each cycle hits the same peak. The
// default second outlasts the half second most tests play.
std::shared_ptr<const SoundClip> steady_tone(float seconds = 1.0f) {
    ToneSettings tone;
    tone.frequency_hz = 441.0f;
    tone.seconds = seconds;
    tone.amplitude = 0.5f;
    tone.sample_rate = 44100;
    return generate_tone("tone", tone);
}

// Runs the game's loop against the loopback device and keeps what was mixed. `sources` only
// borrows its pointers, so each source in it must live for as long as play_for is called.
class LoopbackMix : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test measures a device that
    // plays nothing.
    void SetUp() override { ASSERT_FALSE(device.silent()) << "OpenAL Soft's loopback device did not open"; }

    /// Game frames of updates, each followed by its frame of sound.
    void play_for(double seconds) {
        // Rounding matters because dividing by a float 1/60 can land just under a whole number;
        // cutting it off would lose a frame. 0.5 s is 30 frames. Updating before recording lets a
        // change be heard in the same frame.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
            device.update(kFrame);
            for (SoundSource* s : sources) s->update(kFrame);
            mix.record(device, kFrame);
        }
    }

    /// The peak of a tone played once on a source set up by `setup`, in a fresh recording.
    float peak_of(const std::function<void(SoundSource&)>& setup, Channel channel = Channel::either) {
        SoundSource source(device);
        setup(source);
        source.set_clip(steady_tone());
        source.play();
        sources = {&source};
        mix = MixRecording();
        play_for(0.5);
        // The source dies on return, so its pointer must not stay behind for the next play_for.
        sources.clear();
        // Measuring from 0.1 s skips the start, where the sound may still be rising.
        return mix.peak(0.1, 0.5, channel);
    }

    AudioDevice device{loopback_output()};
    std::vector<SoundSource*> sources;
    MixRecording mix;
};

// `heard` is the product of the two factors: a volume of 0.5 with a one-shot scale of 2 is heard
// at 1.0.
struct VolumeCase {
    const char* name;
    float volume;
    float one_shot_scale;
    float heard;  ///< amplitude relative to full volume
};

class VolumeIsAmplitude : public LoopbackMix, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeIsAmplitude, ToneIsHeardAtItsVolume) {
    // The reference goes through the same mixer, so dividing by it cancels whatever level the
    // mixer itself applies. It plays as a clip and the measured tone as a one-shot, so both paths
    // must agree on loudness.
    const float full = peak_of([](SoundSource&) {});
    ASSERT_GT(full, 0.1f);
    SoundSource source(device);
    source.set_volume(GetParam().volume);
    source.play_one_shot(steady_tone(), GetParam().one_shot_scale);
    sources = {&source};
    mix = MixRecording();
    play_for(0.5);
    EXPECT_NEAR(mix.peak(0.1, 0.5) / full, GetParam().heard, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeIsAmplitude,
                         ::testing::Values(VolumeCase{"full", 1.0f, 1.0f, 1.0f}, VolumeCase{"half", 0.5f, 1.0f, 0.5f},
                                           VolumeCase{"quarter", 0.25f, 1.0f, 0.25f},
                                           VolumeCase{"half scaled by one-shot two", 0.5f, 2.0f, 1.0f},
                                           VolumeCase{"zero", 0.0f, 1.0f, 0.0f}),
                         CaseName{});

TEST_F(LoopbackMix, MutedSourceIsSilentButKeepsTime) {
    SoundSource source(device);
    source.set_mute(true);
    source.set_clip(steady_tone());
    source.play();
    sources = {&source};
    play_for(0.5);
    EXPECT_EQ(mix.peak(0.0, 0.5), 0.0f);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);

    source.set_mute(false);
    play_for(0.2);
    // The recording runs on from the muted part, so the unmuting falls at 0.5 s and the window
    // starts 0.05 s after it.
    EXPECT_GT(mix.peak(0.55, 0.7), 0.1f) << "unmuted, it is heard where it has got to";
}

struct PlaceCase {
    const char* name;
    float listener_yaw;  ///< degrees; 90 faces +X
    Vec3 source;
    float left_over_right;  ///< at least (above 1) or at most (below 1); 1: the same within 2 %
};

// GoogleTest finds these by argument type, so they must stay in the same namespace as the case
// structs.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class PlacedShot : public LoopbackMix, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacedShot, IsLouderOnItsSide) {
    const PlaceCase& c = GetParam();
    device.set_listener({0.0f, 0.0f, 0.0f}, euler(0.0f, c.listener_yaw, 0.0f));
    const auto placed = [&](SoundSource& s) {
        s.set_spatial_blend(1.0f);
        // Sources sit 10 away, inside the minimum distance of 20, so distance takes nothing off
        // and only direction sets the two channels apart.
        s.set_min_distance(20.0f);
        s.set_position(c.source);
    };
    const float left = peak_of(placed, Channel::left);
    const float right = peak_of(placed, Channel::right);
    // Silence on both sides would make the ratios meaningless, so something must be heard first.
    ASSERT_GT(left + right, 0.1f);
    if (c.left_over_right > 1.0f) {
        EXPECT_GT(left, right * c.left_over_right) << left << " / " << right;
    } else if (c.left_over_right < 1.0f) {
        EXPECT_LT(left, right * c.left_over_right) << left << " / " << right;
    } else {
        EXPECT_NEAR(left / right, 1.0f, 0.02f);
    }
}

// Ahead is +Z at yaw 0. Turned 90 degrees to face +X, the listener has the same +Z source on the
// left, so it must be more than twice as loud there.
INSTANTIATE_TEST_SUITE_P(Table, PlacedShot,
                         ::testing::Values(PlaceCase{"to the left", 0.0f, {-10.0f, 0.0f, 0.0f}, 2.0f},
                                           PlaceCase{"to the right", 0.0f, {10.0f, 0.0f, 0.0f}, 0.5f},
                                           PlaceCase{"ahead", 0.0f, {0.0f, 0.0f, 10.0f}, 1.0f},
                                           PlaceCase{"ahead of a listener turned right", 90.0f, {0.0f, 0.0f, 10.0f}, 2.0f}),
                         CaseName{});

TEST_F(LoopbackMix, LinearRollOffHalvesTheShotHalfWayOut) {
    const auto at = [](float distance) {
        // The distance is captured by copy because the returned setup runs after `at` has
        // finished.
        return [distance](SoundSource& s) {
            s.set_spatial_blend(1.0f);
            s.set_rolloff(Rolloff::linear);
            s.set_max_distance(150.0f);
            s.set_position({0.0f, 0.0f, distance});
        };
    };
    // At 0.5 the source is inside the default minimum distance of 1 and plays at full level. At
    // 75.5, (150 - 75.5) / (150 - 1) leaves about half.
    const float near = peak_of(at(0.5f));
    EXPECT_NEAR(peak_of(at(75.5f)) / near, 75.0f / 149.0f, 0.01f);
    EXPECT_EQ(peak_of(at(160.0f)), 0.0f) << "beyond the maximum distance";
}

TEST_F(LoopbackMix, PausedSourceFallsSilentAndGoesOnWhereItWas) {
    SoundSource source(device);
    source.set_clip(steady_tone());
    source.play();
    sources = {&source};
    play_for(0.2);
    source.pause();
    play_for(0.3);
    // The pause falls at 0.2 s; starting at 0.22 gives the mixer 20 ms to fade out before exact
    // silence is required.
    EXPECT_EQ(mix.peak(0.22, 0.5), 0.0f);
    source.unpause();
    play_for(0.3);
    EXPECT_GT(mix.peak(0.55, 0.8), 0.1f);
    // 0.8 s were recorded but only 0.2 + 0.3 s played, so the paused time must not count.
    EXPECT_NEAR(source.time(), 0.5f, 0.03f);
}

// `folder` is declared before `source`, so the source is destroyed first and the files it streams
// from outlast it.
class StreamedMusic : public LoopbackMix {
protected:
    /// One second of a 441 Hz tone, whole cycles only, so looping it is one unbroken tone.
    std::shared_ptr<const SoundClip> looping_tone() {
        std::vector<float> samples(44100);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 0.4f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 441.0 * static_cast<double>(i) / 44100.0));
        }
        SoundClip::from_samples("loop", samples, 1, 44100)->save_wav(folder / "loop.wav");
        // Opened with 0.5, the one-second file comes back streamed rather than loaded whole. The
        // check matters, since otherwise these tests would pass without touching the streaming
        // path.
        auto clip = SoundClip::open(folder / "loop.wav", 0.5);
        EXPECT_TRUE(clip->streamed());
        return clip;
    }

    void start(std::shared_ptr<const SoundClip> clip) {
        source.set_clip(std::move(clip));
        source.set_loop(true);
        source.play();
        sources = {&source};
    }

    TempFolder folder;
    SoundSource source{device};
};

TEST_F(StreamedMusic, LoopsWithoutAGapOrAStep) {
    start(looping_tone());
    play_for(3.0);
    // 0.0005 s is about 22 samples, while this tone stays so close to zero for only a sample or so
    // at each crossing.
    EXPECT_LT(mix.longest_quiet(0.1, 3.0, 1e-3f), 0.0005) << "never more than a zero crossing of quiet";
    // Each second sounds exactly like the one before: the seam adds or drops nothing.
    const auto left = mix.left();
    float worst = 0.0f;
    // Leaves out the first 4410 samples, where the start is still rising. The top bound keeps i +
    // 44100 inside the three recorded seconds.
    for (std::size_t i = 4410; i < 2 * 44100 - 4410; ++i) worst = std::max(worst, std::abs(left[i + 44100] - left[i]));
    EXPECT_LT(worst, 1e-3f);
    EXPECT_NEAR(source.time(), 0.0f, 0.02f) << "three loops end at the start";
    EXPECT_TRUE(source.is_playing());
}

TEST_F(StreamedMusic, PlaysOnAfterAFrameLongerThanItsQueue) {
    start(looping_tone());
    play_for(0.1);
    mix.record(device, 2.0);  // no update: the queued buffers run dry
    play_for(0.5);
    // Updates resume at 2.1 s, so by 2.3 s the source must have refilled its queue and restarted
    // by itself.
    EXPECT_GT(mix.peak(2.3, 2.6), 0.1f);
    EXPECT_TRUE(source.is_playing());
}

// A second without a frame (a scene being made, a busy machine) is heard as nothing at all.
TEST_F(StreamedMusic, RidesOutAHitchWithoutAGap) {
    // Recording a second without an update means the queue alone must carry the sound, so it has
    // to hold at least that much.
    start(looping_tone());
    play_for(0.5);
    mix.record(device, 1.0);
    play_for(0.3);
    EXPECT_LT(mix.longest_quiet(0.1, 1.8, 1e-3f), 0.0005);
}

// A loop cut to join its end seamlessly may begin at full swing (the game's tracks do): the
// first start rises over a few milliseconds instead of stepping out of silence with a click.
TEST_F(StreamedMusic, StartsWithoutAClickWhereItsFirstSampleIsLoud) {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.4f * static_cast<float>(std::cos(2.0 * 3.14159265358979 * 441.0 * static_cast<double>(i) / 44100.0));
    }
    SoundClip::from_samples("peak_first", samples, 1, 44100)->save_wav(folder / "peak_first.wav");
    start(SoundClip::open(folder / "peak_first.wav", 0.5));
    play_for(0.5);
    const float full = mix.peak(0.1, 0.5);
    ASSERT_GT(full, 0.1f);
    // One millisecond is 44 samples, nearly half a cycle, and the cosine begins at its peak.
    // Without the rise this window would hold the full level.
    EXPECT_LT(mix.peak(0.0, 0.001), 0.3f * full) << "the first millisecond is still rising";
    EXPECT_GT(mix.peak(0.01, 0.03), 0.95f * full) << "and the track is at its level a moment later";
}

// Does not use start(), which would switch looping on. The track ends at 1.0 s, and from 1.05 s
// the mix must be exactly silent.
TEST_F(StreamedMusic, OnceThroughEndsWithTheTrack) {
    const auto clip = looping_tone();
    source.set_clip(clip);
    source.play();
    sources = {&source};
    play_for(1.5);
    EXPECT_GT(mix.peak(0.5, 0.9), 0.1f);
    EXPECT_EQ(mix.peak(1.05, 1.5), 0.0f);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(StreamedMusic, MissionTrackRunsOnOverItsEnd) {
    const auto track = SoundClip::open(std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "assets/audio/music/mission.ogg");
    ASSERT_TRUE(track->streamed());
    start(track);
    // Seeking to half a second before the end puts the seam at 0.5 s of the recording, inside the
    // 0.4 to 0.6 window. After 1.5 s the source has wrapped and stands 1.0 s into the track.
    source.set_time(track->length() - 0.5f);
    play_for(1.5);
    EXPECT_LT(mix.longest_quiet(0.0, 1.5, 1e-4f), 0.005);
    EXPECT_GT(mix.rms(0.4, 0.6), 0.01f) << "heard across the seam";
    EXPECT_NEAR(source.time(), 1.0f, 0.05f);
}

}  // namespace
}  // namespace rl::test
