/*
 * Generates tones and noise bursts and measures the 16-bit samples directly, with no audio device.
 * Three helpers reduce a clip to its loudest sample, its summed squares and its rate of sign
 * changes, and the tests compare these with values worked out from the settings. Tolerances leave
 * room for fades and rounding.
 */
#include "platform/audio/clip_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace rl {
namespace {

// Widening to int lets the lowest sample, -32768, count as 32768, which 16 bits cannot hold. An
// empty span gives 0.
int peak(std::span<const std::int16_t> samples) {
    int most = 0;
    for (const std::int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

// This is a sum, not a mean, so it only compares fairly between spans of equal length.
double energy(std::span<const std::int16_t> samples) {
    double sum = 0.0;
    for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return sum;
}

/// Sign changes per second: a rough pitch.
double crossings_per_second(const SoundClip& clip) {
    // Zero counts as positive, so touching zero from above is no crossing. A plain wave crosses
    // twice per cycle: 1000 Hz gives about 2000.
    int crossings = 0;
    const auto s = clip.samples();
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings / static_cast<double>(clip.length());
}

TEST(ClipGenerator, ToneHasItsLengthPitchAndLevel) {
    ToneSettings settings;
    settings.frequency_hz = 1000.0f;
    settings.seconds = 0.5f;
    settings.amplitude = 0.25f;
    settings.sample_rate = 16000;
    const auto tone = generate_tone("whistle", settings);
    EXPECT_EQ(tone->name(), "whistle");
    EXPECT_EQ(tone->channels(), 1);
    // 0.5 s at 16000 Hz is 8000 frames; the peak below should be near 0.25 * 32767, about 8192.
    EXPECT_EQ(tone->frame_count(), 8000);
    EXPECT_NEAR(peak(tone->samples()), 0.25 * 32767, 40);
    EXPECT_NEAR(crossings_per_second(*tone), 2000.0, 20.0);
    EXPECT_EQ(tone->samples().front(), 0) << "fades in without a click";
    EXPECT_LT(std::abs(static_cast<int>(tone->samples().back())), 200) << "and out";
}

TEST(ClipGenerator, EveryWaveformStaysInRange) {
    for (const Waveform w : {Waveform::sine, Waveform::square, Waveform::triangle, Waveform::saw}) {
        ToneSettings settings;
        settings.waveform = w;
        settings.amplitude = 1.0f;
        settings.seconds = 0.1f;
        const auto tone = generate_tone("w", settings);
        EXPECT_GT(peak(tone->samples()), 30000) << static_cast<int>(w);
        // 880 crossings a second mean 440 Hz, the pitch used when none is set. A sample that
        // overflowed and wrapped to the other sign would add crossings.
        EXPECT_NEAR(crossings_per_second(*tone), 880.0, 30.0) << static_cast<int>(w);
    }
}

TEST(ClipGenerator, SweepRisesInPitch) {
    ToneSettings settings;
    settings.frequency_hz = 200.0f;
    settings.end_frequency_hz = 2000.0f;
    settings.seconds = 1.0f;
    const auto sweep = generate_tone("sweep", settings);
    const auto s = sweep->samples();
    const std::size_t half = s.size() / 2;
    int early = 0;
    int late = 0;
    for (std::size_t i = 1; i < half; ++i) early += (s[i - 1] < 0) != (s[i] < 0);
    // Starting at half + 1 leaves out the pair that spans the middle. A straight rise from 200 to
    // 2000 Hz averages 650 Hz in the first half and 1550 Hz in the second, about 2.4 times as many
    // crossings, so a factor of 2 leaves room.
    for (std::size_t i = half + 1; i < s.size(); ++i) late += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_GT(late, 2 * early);
}

TEST(ClipGenerator, NoiseBurstIsSeededAndDecays) {
    const auto a = generate_noise_burst("shot", gunshot_settings(7));
    const auto b = generate_noise_burst("shot", gunshot_settings(7));
    const auto c = generate_noise_burst("shot", gunshot_settings(8));
    // Only the first clip's length bounds the comparison, so the seed must not change how long a
    // burst is.
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().end(), c->samples().begin()));
    EXPECT_NEAR(peak(a->samples()), 0.95 * 32767, 2);

    const auto s = a->samples();
    const std::size_t tenth = s.size() / 10;
    // Both spans are a tenth of the clip, so the sums compare fairly. A hundredfold energy is
    // about a tenfold amplitude.
    EXPECT_GT(energy(s.first(tenth)), 100.0 * energy(s.last(tenth)));
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 100) << "ends without a click";
}

TEST(ClipGenerator, FootstepIsShortAndDuller) {
    const auto step = generate_noise_burst("step", footstep_settings());
    const auto shot = generate_noise_burst("shot", gunshot_settings());
    EXPECT_LT(step->length(), 0.2f);
    EXPECT_LT(crossings_per_second(*step), crossings_per_second(*shot));
}

// Each case spoils a single setting, a zero length or a zero sample rate, so the exception can
// only come from that one.
TEST(ClipGenerator, NonsenseLengthIsRefused) {
    ToneSettings tone;
    tone.seconds = 0.0f;
    EXPECT_THROW(generate_tone("t", tone), std::invalid_argument);
    NoiseBurstSettings noise;
    noise.sample_rate = 0;
    EXPECT_THROW(generate_noise_burst("n", noise), std::invalid_argument);
}

}  // namespace
}  // namespace rl
