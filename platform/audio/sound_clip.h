#pragma once
// Sound: 16-bit PCM, mono or stereo, either decoded and held in memory or, for long tracks,
// only described here and decoded piece by piece as it plays (SoundStream).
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
    /// As load(), but a file longer than `stream_above_seconds` is not decoded: the clip only
    /// names it, and plays it streamed. Throws as load() does.
    static std::shared_ptr<const SoundClip> open(const std::filesystem::path& file,
                                                 double stream_above_seconds = kStreamAboveSeconds);
    /// Music and other long sounds stream; effects and voice lines are decoded at once.
    static constexpr double kStreamAboveSeconds = 20.0;
    /// Samples in -1..1 (clipped beyond), interleaved for stereo.
    static std::shared_ptr<const SoundClip> from_samples(std::string name, std::span<const float> samples,
                                                         int channels, int sample_rate);
    /// libsndfile's floats (16-bit samples over 32768) back to 16-bit, clipped beyond full
    /// scale: 16-bit files come back sample for sample, and every file keeps its own level.
    static void decoded_to_pcm16(std::span<const float> in, std::int16_t* out);
    /// Writes a 16-bit WAV file. Throws std::runtime_error naming the file when it cannot.
    void save_wav(const std::filesystem::path& file) const;

    /// The file's stem, or the name given.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    /// Samples per channel.
    std::int64_t frame_count() const { return frames_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frame_count()) / sample_rate_); }
    /// Empty for a streamed clip.
    std::span<const std::int16_t> samples() const { return samples_; }
    /// Decoded as it plays from file(); see SoundStream.
    bool streamed() const { return !file_.empty(); }
    /// The file a streamed clip is read from; empty for a clip held in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sample_rate_;
    std::int64_t frames_;
    std::filesystem::path file_;
};

}  // namespace rl
