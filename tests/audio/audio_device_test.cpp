/*
 * Checks the audio device twice over: with silent output, where results depend on no hardware, and
 * with a real OpenAL device on the null driver. Sources are built on a device and then driven by
 * their own update calls, beside the device's. The tests read back state such as gain, position in
 * the clip and playing or paused, and never listen to samples.
 */
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/clip_generator.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/log.h"

namespace rl {
namespace {

AudioDeviceOptions silent_output() {
    AudioDeviceOptions options;
    options.output = AudioOutput::silent;
    return options;
}

TEST(AudioDevice, ListenerSettingsAreKept) {
    AudioDevice device(silent_output());
    // Doubling the quaternion gives it length 2, so the length of 1 read back shows that the
    // device normalises what it is given.
    device.set_listener({1.0f, 2.0f, 3.0f}, euler(0.0f, 90.0f, 0.0f) * 2.0f);
    EXPECT_EQ(device.listener_position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(glm::length(device.listener_rotation()), 1.0f, 1e-5f) << "kept as a unit rotation";
    // A gain above 1 is clamped: 3.0 reads back as 1.0, while 0.25 is kept as it is.
    device.set_listener_gain(3.0f);
    EXPECT_FLOAT_EQ(device.listener_gain(), 1.0f);
    device.set_listener_gain(0.25f);
    EXPECT_FLOAT_EQ(device.listener_gain(), 0.25f);
}

// The device is destroyed while the source still refers to it. Starting and updating a sound
// afterwards must still work, and the one-shot alone makes the source count as playing.
TEST(AudioDevice, SourcesOutliveTheirDevice) {
    auto device = std::make_unique<AudioDevice>(silent_output());
    SoundSource source(*device);
    device.reset();
    source.play_one_shot(generate_tone("t"));
    source.update(1.0f / 60.0f);
    EXPECT_TRUE(source.is_playing());
}

// The same calls against OpenAL Soft's null output, which mixes in real time but plays
// nowhere: the device path runs without a sound card. Timing there follows the wall clock,
// so only states that cannot race are checked.
TEST(AudioDevice, NullOutputDevicePlaysAndStops) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // Must exist before the device, because the line checked below is logged while the device
    // opens.
    LogCapture log;
    AudioDeviceOptions options;
    options.output = AudioOutput::automatic;
    AudioDevice device(options);
    if (device.silent()) GTEST_SKIP() << "this OpenAL has no null output";
    EXPECT_TRUE(log.contains("Sound device"));
    EXPECT_FALSE(device.device_name().empty());

    device.set_listener({0.0f, 0.0f, 0.0f}, identity_rotation());
    device.set_listener_gain(0.5f);
    SoundSource source(device);
    source.set_spatial_blend(1.0f);
    source.set_rolloff(Rolloff::linear);
    source.set_max_distance(10.0f);
    source.set_position({3.0f, 0.0f, 4.0f});
    // Thirty seconds cannot run out during the test, even on a slow machine, so the playing checks
    // do not race the clock. The low rate keeps each clip to 240,000 samples.
    ToneSettings long_tone;
    long_tone.seconds = 30.0f;
    long_tone.sample_rate = 8000;
    source.set_clip(generate_tone("drone", long_tone));
    source.play();
    source.play_one_shot(generate_tone("blip", long_tone), 2.0f);
    device.update(1.0f / 60.0f);
    source.update(1.0f / 60.0f);
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(source.one_shots_playing(), 1);
    // The source is 5 away (3, 0, 4). Linear roll-off from 1 to 10 gives (10 - 5) / (10 - 1) =
    // 5/9. Neither the listener gain of 0.5 nor the one-shot's scale of 2 enters this figure.
    EXPECT_NEAR(source.effective_gain(), 5.0f / 9.0f, 1e-5f);

    source.pause();
    EXPECT_TRUE(source.is_paused());
    EXPECT_FALSE(source.is_playing());
    source.unpause();
    EXPECT_TRUE(source.is_playing());
    source.stop();
    EXPECT_FALSE(source.is_playing());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    device.update(1.0f / 60.0f);  // frees the buffers of clips no longer held
    EXPECT_FALSE(log.contains("could not"));
}

}  // namespace
}  // namespace rl
