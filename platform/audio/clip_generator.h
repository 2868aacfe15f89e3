#pragma once
// Sounds made by code, so the game has shots, steps and tones without sound files.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/sound_clip.h"

namespace rl {

enum class Waveform { sine, square, triangle, saw };

struct ToneSettings {
    float frequency_hz = 440.0f;
    /// When above 0 the pitch slides linearly to this frequency by the end.
    float end_frequency_hz = 0.0f;
    float seconds = 0.5f;
    float amplitude = 0.5f;  ///< peak, 0..1
    Waveform waveform = Waveform::sine;
    /// Linear fade at each end, so the tone does not click.
    float fade_seconds = 0.01f;
    int sample_rate = 44100;
};

struct NoiseBurstSettings {
    float seconds = 0.25f;
    float attack_seconds = 0.002f;
    /// Exponential decay rate of the envelope, 1/s (higher is shorter).
    float decay_per_second = 20.0f;
    /// One-pole low-pass cut-off; lower sounds duller (steps), higher sharper (shots).
    float cutoff_hz = 3000.0f;
    float amplitude = 0.8f;  ///< peak, 0..1
    std::uint32_t seed = 1;  ///< the same seed gives the same samples
    int sample_rate = 44100;
};

/// A mono tone. Throws std::invalid_argument for a non-positive length or rate.
std::shared_ptr<const SoundClip> generate_tone(std::string name, const ToneSettings& settings = {});
/// A mono burst of filtered noise under a sharp attack and a decay.
std::shared_ptr<const SoundClip> generate_noise_burst(std::string name, const NoiseBurstSettings& settings = {});

/// A rifle report: loud, bright, with a short tail.
NoiseBurstSettings gunshot_settings(std::uint32_t seed = 1);
/// A boot on earth: short and dull.
NoiseBurstSettings footstep_settings(std::uint32_t seed = 1);

}  // namespace rl
