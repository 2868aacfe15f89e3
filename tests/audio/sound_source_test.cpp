/*
 * Drives a SoundSource by hand on a silent device and checks how its time, its one-shots and its
 * gain develop. Time moves in steps of 1/60 s through update(), so the length of a sound becomes a
 * number of updates that a test can count. The clips are silence of a chosen length, since
 * durations and gains are checked here rather than samples. The fall-off curve is a static
 * function and is tested apart from a device.
 */
#include "platform/audio/sound_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_generator.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

// Sixty of these steps make one second. The value isn't exact in binary, so tests of accumulated
// time compare with a tolerance.
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const SoundClip> silence(float seconds, int rate = 8000) {
    // The vector's floats start at zero; 0.5 s at 8000 Hz gives 4000 mono frames. Each call builds
    // a new clip, which matters where one-shots are matched by clip.
    return SoundClip::from_samples("silence", std::vector<float>(static_cast<std::size_t>(seconds * rate)), 1, rate);
}

AudioDeviceOptions silent_output() {
    AudioDeviceOptions options;
    options.output = AudioOutput::silent;
    return options;
}

class SilentSource : public ::testing::Test {
protected:
    /// Frames of updates until the source stops playing; -1 if it still plays after `limit`.
    int frames_until_quiet(int limit = 1000) {
        // Counting from one makes the result include the update that ended the sound. The limit
        // keeps a source that never stops from hanging the test, and -1 can't match an expected
        // count.
        for (int frame = 1; frame <= limit; ++frame) {
            source.update(kFrame);
            if (!source.is_playing()) return frame;
        }
        return -1;
    }

    // The source is built on the device, so the device is declared first: it is then constructed
    // before the source and destroyed after it.
    AudioDevice device{silent_output()};
    SoundSource source{device};
};

TEST_F(SilentSource, DeviceIsSilentWhenAsked) {
    EXPECT_TRUE(device.silent());
    EXPECT_TRUE(device.device_name().empty());
}

TEST_F(SilentSource, OneSecondClipPlaysForOneSecondOfUpdates) {
    source.set_clip(silence(1.0f));
    source.play();
    EXPECT_TRUE(source.is_playing());
    // After 59 updates the clip has 1/60 s left and must still play. The 60th ends it, which also
    // puts the time back to zero.
    for (int frame = 1; frame < 60; ++frame) {
        source.update(kFrame);
        ASSERT_TRUE(source.is_playing()) << "frame " << frame;
    }
    EXPECT_NEAR(source.time(), 59.0f / 60.0f, 1e-4f);
    source.update(kFrame);
    EXPECT_FALSE(source.is_playing());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

struct PitchCase {
    const char* name;
    float pitch;
    int frames;
};

class PitchScalesDuration : public SilentSource, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchScalesDuration, ClipEndsAfterLengthOverPitch) {
    source.set_clip(silence(1.0f));
    source.set_pitch(GetParam().pitch);
    source.play();
    EXPECT_EQ(frames_until_quiet(), GetParam().frames);
}

// The expected count is 60 divided by the pitch: 0.5 takes 120 updates and 3.0 takes 20. A pitch
// of 9 also takes 20, where an unclamped one would end in about 7.
INSTANTIATE_TEST_SUITE_P(Table, PitchScalesDuration,
                         ::testing::Values(PitchCase{"Normal", 1.0f, 60}, PitchCase{"Double", 2.0f, 30},
                                           PitchCase{"Half", 0.5f, 120}, PitchCase{"Highest", 3.0f, 20},
                                           PitchCase{"ClampedToThree", 9.0f, 20}),
                         CaseName{});

TEST_F(SilentSource, LoopKeepsPlayingAndWraps) {
    source.set_clip(silence(0.5f));
    source.set_loop(true);
    source.play();
    // 200 updates are 3.333 s, or six full passes of the 0.5 s clip (3.0 s) plus 0.333 s into the
    // seventh.
    for (int i = 0; i < 200; ++i) source.update(kFrame);
    EXPECT_TRUE(source.is_playing());
    EXPECT_LT(source.time(), 0.5f);
    EXPECT_NEAR(source.time(), 200.0f / 60.0f - 3.0f, 1e-3f);

    source.set_loop(false);
    // From 0.333 s the clip has 0.167 s left, which is 10 updates.
    EXPECT_EQ(frames_until_quiet(), 10) << "turning the loop off lets the clip run out";
}

TEST_F(SilentSource, PauseHoldsTimeAndStopRewinds) {
    source.set_clip(silence(1.0f));
    source.play();
    for (int i = 0; i < 30; ++i) source.update(kFrame);
    source.pause();
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(source.is_paused());
    // These 100 updates would last 1.67 s, more than the whole clip, so a pause that let time run
    // on would show.
    for (int i = 0; i < 100; ++i) source.update(kFrame);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    source.unpause();
    // Half of the second was played before the pause, so 30 updates remain.
    EXPECT_EQ(frames_until_quiet(), 30);

    source.play();
    // One update moves the time off zero, so that the rewind done by stop() can be seen.
    source.update(kFrame);
    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "play starts from the beginning";
}

TEST_F(SilentSource, MutedSourceKeepsTime) {
    source.set_clip(silence(1.0f));
    source.set_mute(true);
    source.play();
    source.update(kFrame);
    EXPECT_FLOAT_EQ(source.effective_gain(), 0.0f);
    // One of the clip's 60 updates is already spent; the other 59 pass at the same speed as for an
    // audible source.
    EXPECT_EQ(frames_until_quiet(), 59);
}

TEST_F(SilentSource, OneShotsOverlapWithoutCuttingEachOther) {
    const auto shot = silence(0.5f);
    source.play_one_shot(shot, 5.0f);
    // These 15 updates put the second shot in a later frame; started in the same frame, two shots
    // of one clip would merge into one.
    for (int i = 0; i < 15; ++i) source.update(kFrame);
    source.play_one_shot(shot);
    EXPECT_EQ(source.one_shots_playing(), 2);
    // The first shot reaches 0.5 s and ends here, while the second is at 0.25 s and has another 15
    // updates to go.
    for (int i = 0; i < 15; ++i) source.update(kFrame);
    EXPECT_EQ(source.one_shots_playing(), 1) << "the first ran out after 0.5 s";
    EXPECT_TRUE(source.is_playing()) << "a one-shot counts as the source playing";
    EXPECT_EQ(frames_until_quiet(), 15);
}

// Three buttons clicking in one frame are one click, not one three times as loud.
TEST_F(SilentSource, TheSameShotTwiceInOneFrameSoundsOnce) {
    const auto click = silence(0.5f);
    // The loudest request is the middle one, so keeping just the first or the last volume would
    // fail the check below.
    source.play_one_shot(click, 0.8f);
    source.play_one_shot(click, 1.0f);
    source.play_one_shot(click, 0.3f);
    // This clip has the same name, length and content as the click but is a different object, so
    // merging goes by clip identity.
    source.play_one_shot(silence(0.5f));  // another sound in the same frame still overlaps
    const auto shots = source.one_shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, click);
    EXPECT_FLOAT_EQ(shots[0].volume_scale, 1.0f) << "the loudest of the three";
    // The update ends the frame in which equal shots merge. The three now playing are the merged
    // click, the other clip and the new click.
    source.update(kFrame);
    source.play_one_shot(click);
    EXPECT_EQ(source.one_shots_playing(), 3) << "a frame later it starts again on top";
}

TEST_F(SilentSource, OneShotsLeaveTheClipAlone) {
    source.set_clip(silence(1.0f));
    source.play();
    source.play_one_shot(silence(0.25f));
    // 30 updates outlast the one-shot, which needs 15, and bring the clip to 0.5 s.
    for (int i = 0; i < 30; ++i) source.update(kFrame);
    EXPECT_EQ(source.one_shots_playing(), 0);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);

    // Five seconds is long enough that nothing but stop() could have ended this shot.
    source.play_one_shot(silence(5.0f));
    source.stop();
    EXPECT_FALSE(source.is_playing()) << "stop cuts the one-shots too";
}

TEST_F(SilentSource, OneShotsAreCappedOldestFirst) {
    source.play_one_shot(silence(0.2f));  // the oldest, and the shortest
    // Separate silence() calls give separate clips, so these shots fill the slots instead of
    // merging, though they all start in one frame.
    for (int i = 1; i < SoundSource::kMaxOneShots; ++i) source.play_one_shot(silence(1.0f));
    EXPECT_EQ(source.one_shots_playing(), SoundSource::kMaxOneShots);
    source.play_one_shot(silence(1.0f));
    EXPECT_EQ(source.one_shots_playing(), SoundSource::kMaxOneShots);
    // The 0.2 s shot would end after 12 updates. The count staying full after 15 shows that it was
    // already gone and that the 1 s shots were kept.
    for (int i = 0; i < 15; ++i) source.update(kFrame);
    EXPECT_EQ(source.one_shots_playing(), SoundSource::kMaxOneShots) << "the 0.2 s shot was the one cut";
}

// A source that has gone quiet is not asked again until something starts on it.
TEST_F(SilentSource, AQuietSourcePlaysAgain) {
    struct Case {
        const char* name;
        bool quiet_by_stop;  // else the first sound runs out
        bool again_as_one_shot;
    };
    const Case cases[] = {{"clip ran out, clip again", false, false},
                          {"clip ran out, one-shot", false, true},
                          {"stopped, clip again", true, false},
                          {"stopped, one-shot", true, true}};
    for (const Case& c : cases) {
        // A new source for each case, so that no state carries over from the previous one.
        SoundSource s{device};
        s.set_clip(silence(0.25f));
        s.play();
        if (c.quiet_by_stop) {
            s.stop();
        } else {
            // The clip needs 15 updates; 20 leave a margin. The same holds for the second sound
            // below.
            for (int i = 0; i < 20; ++i) s.update(kFrame);
        }
        ASSERT_FALSE(s.is_playing()) << c.name;
        if (c.again_as_one_shot) {
            s.play_one_shot(silence(0.25f));
        } else {
            s.play();
        }
        EXPECT_TRUE(s.is_playing()) << c.name;
        for (int i = 0; i < 20; ++i) s.update(kFrame);
        EXPECT_FALSE(s.is_playing()) << c.name << ": and falls quiet again";
    }
}

TEST_F(SilentSource, NothingToPlayIsIgnored) {
    // Three kinds of nothing: play() without a clip, a null one-shot and a clip of zero frames.
    // None may throw or leave the source playing.
    source.play();
    source.play_one_shot(nullptr);
    source.play_one_shot(SoundClip::from_samples("empty", {}, 1, 8000));
    EXPECT_FALSE(source.is_playing());
    source.set_clip(silence(1.0f));
    source.play();
    source.set_clip(silence(2.0f));
    EXPECT_FALSE(source.is_playing()) << "a new clip stops the old one";
}

TEST_F(SilentSource, SettingsAreKeptInRange) {
    source.set_volume(1.5f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    // The exact lower limit of the pitch is left open; it just has to stay above zero.
    source.set_pitch(-1.0f);
    EXPECT_GT(source.pitch(), 0.0f);
    source.set_spatial_blend(2.0f);
    EXPECT_FLOAT_EQ(source.spatial_blend(), 1.0f);
    source.set_doppler_level(-3.0f);
    EXPECT_FLOAT_EQ(source.doppler_level(), 0.0f);
    // The order matters: the minimum is already 20 when a maximum of 10 is asked for, so the
    // maximum comes out as 20 and the range can't turn inside out.
    source.set_min_distance(20.0f);
    source.set_max_distance(10.0f);
    EXPECT_FLOAT_EQ(source.max_distance(), 20.0f);
}

struct FallOffCase {
    const char* name;
    Rolloff rolloff;
    float min_distance;
    float max_distance;
    float distance;
    float expected;
};

class FallOff : public ::testing::TestWithParam<FallOffCase> {};

TEST_P(FallOff, FollowsTheCurve) {
    const FallOffCase& c = GetParam();
    EXPECT_NEAR(SoundSource::attenuation(c.rolloff, c.min_distance, c.max_distance, c.distance), c.expected, 1e-5f);
}

// Linear gain is (max - distance) / (max - min), held between 0 and 1: at 5.5 it is 4.5 / 9 = 0.5.
// Logarithmic gain is min / distance, with the distance held at the maximum: 2 / 10 = 0.2 at 40
// units. With equal limits the linear formula would divide by zero, and a distance past them must
// give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FallOff,
    ::testing::Values(FallOffCase{"LinearInsideTheMinimum", Rolloff::linear, 1, 10, 0.5f, 1.0f},
                      FallOffCase{"LinearHalfWay", Rolloff::linear, 1, 10, 5.5f, 0.5f},
                      FallOffCase{"LinearAtTheMaximum", Rolloff::linear, 1, 10, 10, 0.0f},
                      FallOffCase{"LinearPastTheMaximum", Rolloff::linear, 1, 10, 50, 0.0f},
                      FallOffCase{"LogarithmicAtTheMinimum", Rolloff::logarithmic, 1, 500, 1, 1.0f},
                      FallOffCase{"LogarithmicFourTimesTheMinimum", Rolloff::logarithmic, 1, 500, 4, 0.25f},
                      FallOffCase{"LogarithmicStopsFallingPastTheMaximum", Rolloff::logarithmic, 2, 10, 40, 0.2f},
                      FallOffCase{"LinearMinimumEqualsMaximum", Rolloff::linear, 5, 5, 6, 0.0f}),
    CaseName{});

TEST_F(SilentSource, SpatialBlendMixesFlatAndPlacedGain) {
    // The soldiers' voice and footsteps: fully placed, linear, heard up to 10 units.
    source.set_rolloff(Rolloff::linear);
    source.set_max_distance(10.0f);
    source.set_volume(0.7f);
    device.set_listener({0.0f, 0.0f, 0.0f}, identity_rotation());
    // 5.5 units away gives a fall-off of (10 - 5.5) / (10 - 1) = 0.5. The minimum distance isn't
    // set here, so this relies on its default being 1.
    source.set_position({0.0f, 0.0f, 5.5f});

    // The fall-off is mixed in by the blend: half placed is 0.5 * 1 + 0.5 * 0.5 = 0.75, times the
    // volume of 0.7.
    const float expected[] = {0.7f, 0.7f * 0.75f, 0.7f * 0.5f};
    const float blends[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        source.set_spatial_blend(blends[i]);
        source.update(kFrame);
        EXPECT_NEAR(source.effective_gain(), expected[i], 1e-5f) << "blend " << blends[i];
    }
    // The listener is now 14.5 units from the source, past the maximum of 10. Measured from the
    // origin it would still be 5.5 units and audible.
    device.set_listener({0.0f, 0.0f, 20.0f}, identity_rotation());
    source.update(kFrame);
    EXPECT_FLOAT_EQ(source.effective_gain(), 0.0f) << "the distance is to the listener";
}

}  // namespace
}  // namespace rl
