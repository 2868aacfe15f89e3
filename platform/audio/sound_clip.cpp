/*
 * Builds sound clips from files or float samples and writes them out as WAV. SoundClip::open()
 * reads the header and decides: short files go on to load(), which decodes them whole, while
 * longer ones become a clip without samples that keeps the path and frame count. Both go through
 * open_checked(), so the same limits on channels, rate and length apply. The constructor checks
 * channels, rate and sample count itself, which covers clips made straight from samples.
 */
#include "platform/audio/sound_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace rl {
namespace {

// A header claiming more than this is broken, and would only exhaust memory.
constexpr sf_count_t kMaxSeconds = 30 * 60;

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

/// libsndfile's message without its closing full stop, so ours can follow it.
std::string reason(SNDFILE* file) {
    // With a null handle libsndfile reports the last failed open, which is why callers pass
    // nullptr when they got no file to ask.
    std::string text = sf_strerror(file);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    return text;
}

/// Closes the file however we leave.
struct SndFile {
    SNDFILE* handle = nullptr;
    SndFile(SNDFILE* h) : handle(h) {}
    SndFile(SndFile&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    SndFile(const SndFile&) = delete;
    SndFile& operator=(const SndFile&) = delete;
    ~SndFile() {
        if (handle) sf_close(handle);
    }
};

}  // namespace

SoundClip::SoundClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate), frames_(0) {
    // Comes first because channels_ is a divisor below: a count of 0 must be refused before the
    // modulo.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("Sound \"" + name_ + "\" has " + std::to_string(channels_) +
                                    " channels; only mono and stereo are supported");
    }
    if (sample_rate_ <= 0) {
        throw std::invalid_argument("Sound \"" + name_ + "\" needs a sample rate above 0 Hz");
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("Sound \"" + name_ + "\": the stereo samples do not pair up");
    }
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

namespace {

/// Opens a sound file and checks what the game can play; throws naming the file.
SndFile open_checked(const std::filesystem::path& file, SF_INFO& info) {
    // libsndfile expects a zeroed format field when opening for reading.
    info = SF_INFO{};
    SndFile in{sf_open(file.c_str(), SFM_READ, &info)};
    if (!in.handle) {
        throw std::runtime_error("Cannot read sound file " + quoted(file) + ": " + reason(nullptr) +
                                 ". Check that it exists and is a WAV, FLAC, Ogg Vorbis or AIFF file.");
    }
    if (info.channels != 1 && info.channels != 2) {
        throw std::runtime_error("Sound file " + quoted(file) + " has " + std::to_string(info.channels) +
                                 " channels; save it as mono or stereo.");
    }
    // kMaxSeconds is an sf_count_t, so the product is worked out in 64 bits; at 44100 Hz the limit
    // is 79,380,000 frames.
    if (info.samplerate <= 0 || info.frames < 0 || info.frames > info.samplerate * kMaxSeconds) {
        throw std::runtime_error("Sound file " + quoted(file) + " is longer than " + std::to_string(kMaxSeconds / 60) +
                                 " minutes or has a broken header.");
    }
    return in;
}

}  // namespace

std::shared_ptr<const SoundClip> SoundClip::load(const std::filesystem::path& file) {
    SF_INFO info{};
    SndFile in = open_checked(file, info);
    // Read as floats and clipped here: a file keeps its own level (libsndfile's integer reads
    // of float and Vorbis data would scale each file to its peak, or wrap what overshoots).
    std::vector<float> decoded(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(in.handle, decoded.data(), info.frames);
    // A short read without an error is accepted as a shorter sound; only one with an error throws.
    if (read != info.frames && sf_error(in.handle) != SF_ERR_NO_ERROR) {
        throw std::runtime_error("Sound file " + quoted(file) + " is damaged: " + reason(in.handle) + ".");
    }
    // Drops the unread tail: 900 of 1000 stereo frames leave 1800 floats. A negative count is
    // taken as 0.
    decoded.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) * static_cast<std::size_t>(info.channels));
    std::vector<std::int16_t> samples(decoded.size());
    decoded_to_pcm16(decoded, samples.data());
    return std::make_shared<const SoundClip>(file.stem().string(), std::move(samples), info.channels, info.samplerate);
}

std::shared_ptr<const SoundClip> SoundClip::open(const std::filesystem::path& file, double stream_above_seconds) {
    SF_INFO info{};
    {
        // The scope closes the file before load() opens it again.
        SndFile in = open_checked(file, info);
    }
    // A file exactly at the limit is decoded: at 44100 Hz and 20 s, 882000 frames are held in
    // memory and 882001 are streamed.
    if (static_cast<double>(info.frames) <= stream_above_seconds * info.samplerate) return load(file);
    // Not const yet, as the frame count and path are filled in afterwards. The constructor derives
    // 0 frames from the empty samples, and a non-empty file_ is what makes streamed() true.
    auto clip = std::make_shared<SoundClip>(file.stem().string(), std::vector<std::int16_t>{}, info.channels,
                                            info.samplerate);
    clip->frames_ = info.frames;
    clip->file_ = file;
    return clip;
}

// The output must have room for in.size() values. Full scale 1.0 becomes 32768 and is clipped to
// 32767, while -1.0 fits as -32768.
void SoundClip::decoded_to_pcm16(std::span<const float> in, std::int16_t* out) {
    std::transform(in.begin(), in.end(), out, [](float s) {
        return static_cast<std::int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
    });
}

std::shared_ptr<const SoundClip> SoundClip::from_samples(std::string name, std::span<const float> samples,
                                                         int channels, int sample_rate) {
    std::vector<std::int16_t> pcm(samples.size());
    // Scales by 32767, so 1 and -1 map to equal and opposite values and nothing needs clipping
    // after rounding.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return std::make_shared<const SoundClip>(std::move(name), std::move(pcm), channels, sample_rate);
}

void SoundClip::save_wav(const std::filesystem::path& file) const {
    SF_INFO info{};
    info.samplerate = sample_rate_;
    info.channels = channels_;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SndFile out{sf_open(file.c_str(), SFM_WRITE, &info)};
    if (!out.handle) {
        throw std::runtime_error("Cannot write sound file " + quoted(file) + ": " + reason(nullptr) + ".");
    }
    if (sf_writef_short(out.handle, samples_.data(), frame_count()) != frame_count()) {
        throw std::runtime_error("Cannot write sound file " + quoted(file) + ": " + reason(out.handle) + ".");
    }
}

}  // namespace rl
