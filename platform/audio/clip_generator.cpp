/*
 * Computes tones and noise bursts sample by sample as floats and hands them to
 * SoundClip::from_samples, which turns them into mono 16-bit clips. Both generators size their
 * buffer through frame_count(), which also rejects bad lengths and rates before the rate is used
 * as a divisor. Noise is drawn from a seeded generator, filtered, shaped by an envelope and then
 * scaled to the asked peak.
 */
#include "platform/audio/clip_generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace rl {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr float kEndFadeSeconds = 0.005f;  // noise ends on a short fade, not a click

std::size_t frame_count(const std::string& name, float seconds, int sample_rate) {
    // Written as a negation so that a NaN length is refused too. A click of 0.04 s at 44100 Hz
    // gives 1764 frames.
    if (!(seconds > 0.0f) || sample_rate <= 0) {
        throw std::invalid_argument("Generated sound \"" + name + "\" needs a length above 0 s and a rate above 0 Hz");
    }
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sample_rate));
}

// The cycle counts turns, not radians, and only its fraction matters: 2.25 is a quarter turn,
// where sine gives 1 and triangle gives 0.
float wave(Waveform waveform, double cycle) {
    const double c = cycle - std::floor(cycle);
    switch (waveform) {
        case Waveform::square: return c < 0.5 ? 1.0f : -1.0f;
        case Waveform::triangle: return static_cast<float>(4.0 * std::fabs(c - 0.5) - 1.0);
        case Waveform::saw: return static_cast<float>(2.0 * c - 1.0);
        case Waveform::sine: break;
    }
    return static_cast<float>(std::sin(kTau * c));
}

/// xorshift32: small, fast and the same on every platform.
class Noise {
public:
    // Xorshift never leaves a state of 0, so seed 0 is swapped for another value.
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace

std::shared_ptr<const SoundClip> generate_tone(std::string name, const ToneSettings& s) {
    const std::size_t frames = frame_count(name, s.seconds, s.sample_rate);
    const double end_hz = s.end_frequency_hz > 0.0f ? s.end_frequency_hz : s.frequency_hz;
    std::vector<float> samples(frames);
    double cycle = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / s.sample_rate;
        const double along = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        const float to_end = s.seconds - static_cast<float>(t);
        // The lower of the two ramps wins: a 0.04 s tone with 0.01 s fades is at full level from
        // 0.01 s to 0.03 s.
        const float fade = s.fade_seconds > 0.0f ? std::min({1.0f, static_cast<float>(t) / s.fade_seconds,
                                                             to_end / s.fade_seconds})
                                                 : 1.0f;
        samples[i] = s.amplitude * std::max(0.0f, fade) * wave(s.waveform, cycle);
        // Adding up the phase keeps the wave continuous while the pitch slides; multiplying t by
        // the current pitch would overshoot the end frequency.
        cycle += (s.frequency_hz + (end_hz - s.frequency_hz) * along) / s.sample_rate;
    }
    return SoundClip::from_samples(std::move(name), samples, 1, s.sample_rate);
}

std::shared_ptr<const SoundClip> generate_noise_burst(std::string name, const NoiseBurstSettings& s) {
    const std::size_t frames = frame_count(name, s.seconds, s.sample_rate);
    // The share of the gap to the new input that is closed per sample: about 0.08 for 600 Hz at
    // 44100 Hz, about 0.51 for 5000 Hz.
    const float smoothing = 1.0f - std::exp(static_cast<float>(-kTau) * s.cutoff_hz / s.sample_rate);
    Noise noise(s.seed);
    std::vector<float> samples(frames);
    float filtered = 0.0f;
    float peak = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / s.sample_rate;
        const float attack = s.attack_seconds > 0.0f ? std::min(1.0f, t / s.attack_seconds) : 1.0f;
        // The decay alone does not reach zero: a footstep still has exp(-4.2), about 1.5%, left at
        // its end.
        const float tail = std::min(1.0f, (s.seconds - t) / kEndFadeSeconds);
        filtered += smoothing * (noise.next() - filtered);
        samples[i] = filtered * attack * std::exp(-s.decay_per_second * t) * std::max(0.0f, tail);
        // Measured after the envelope, so the scaling below fits the finished shape and not the
        // raw noise.
        peak = std::max(peak, std::fabs(samples[i]));
    }
    // Filtering lowers the level by the cut-off; bring the peak back to the asked amplitude.
    if (peak > 0.0f) {
        for (float& sample : samples) sample *= s.amplitude / peak;
    }
    return SoundClip::from_samples(std::move(name), samples, 1, s.sample_rate);
}

NoiseBurstSettings gunshot_settings(std::uint32_t seed) {
    NoiseBurstSettings s;
    s.seconds = 0.6f;
    s.attack_seconds = 0.001f;
    s.decay_per_second = 9.0f;
    s.cutoff_hz = 5000.0f;
    s.amplitude = 0.95f;
    s.seed = seed;
    return s;
}

NoiseBurstSettings footstep_settings(std::uint32_t seed) {
    NoiseBurstSettings s;
    s.seconds = 0.12f;
    s.attack_seconds = 0.004f;
    s.decay_per_second = 35.0f;
    s.cutoff_hz = 600.0f;
    s.amplitude = 0.5f;
    s.seed = seed;
    return s;
}

}  // namespace rl
