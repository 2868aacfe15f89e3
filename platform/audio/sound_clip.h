#pragma once
// Decoded sound: 16-bit PCM, mono or stereo, held in memory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rl {

class SoundClip {
public:
    /// Interleaved samples (left, right, left, ... for stereo). Throws std::invalid_argument
    /// naming the clip when channels is not 1 or 2, the rate is not positive, or the sample
    /// count is not a whole number of frames.
    SoundClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate);

    /// Decodes a sound file (WAV, FLAC, Ogg Vorbis, AIFF). Throws std::runtime_error naming
    /// the file when it is missing, broken or not mono/stereo.
    static std::shared_ptr<const SoundClip> load(const std::filesystem::path& file);
    /// Samples in -1..1 (clipped beyond), interleaved for stereo.
    static std::shared_ptr<const SoundClip> from_samples(std::string name, std::span<const float> samples,
                                                         int channels, int sample_rate);
    /// Writes a 16-bit WAV file. Throws std::runtime_error naming the file when it cannot.
    void save_wav(const std::filesystem::path& file) const;

    /// The file's stem, or the name given.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    /// Samples per channel.
    std::int64_t frame_count() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frame_count()) / sample_rate_); }
    std::span<const std::int16_t> samples() const { return samples_; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sample_rate_;
};

}  // namespace rl
