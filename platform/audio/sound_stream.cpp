/*
 * Hands out 16-bit frames from one of two sources: an open libsndfile handle when the clip is
 * streamed, or the clip's own samples otherwise. The constructor settles which, and a set file_
 * marks the first case from then on. read() repeats read_once() until the span is full, and
 * seek(0) between the two makes the loop. position_ counts frames, not samples, and has to move in
 * step with the file's own cursor.
 */
#include "platform/audio/sound_stream.h"

#include <sndfile.h>

#include <algorithm>
#include <stdexcept>

namespace rl {

struct SoundStream::File {
    SNDFILE* handle = nullptr;
    ~File() {
        if (handle) sf_close(handle);
    }
};

SoundStream::SoundStream(std::shared_ptr<const SoundClip> clip) : clip_(std::move(clip)) {
    if (!clip_->streamed()) return;
    SF_INFO info{};
    file_ = std::make_unique<File>();
    file_->handle = sf_open(clip_->file().c_str(), SFM_READ, &info);
    // sf_open returns null on failure, and sf_strerror(nullptr) then gives the reason, as there is
    // no handle to ask. The throw destroys file_, whose destructor skips the null handle.
    if (!file_->handle) {
        throw std::runtime_error("Cannot read sound file \"" + clip_->file().string() + "\" any more: " +
                                 sf_strerror(nullptr));
    }
}

// Defaulted here because unique_ptr needs the full definition of File to delete it, and the header
// only declares it.
SoundStream::~SoundStream() = default;

std::int64_t SoundStream::read_once(std::int16_t* out, std::int64_t frames) {
    // Keeps the request inside the clip: at frame 900 of 1000, asking for 400 gives 100. At the
    // end it gives 0 and `out` is left untouched.
    frames = std::min(frames, clip_->frame_count() - position_);
    if (frames <= 0) return 0;
    const auto channels = static_cast<std::int64_t>(clip_->channels());
    std::int64_t got = frames;
    if (file_) {
        // As SoundClip::load does: floats, clipped here, so the track keeps its level.
        decoded_.resize(static_cast<std::size_t>(frames * channels));
        // The file may hold less than the clip's frame count says, so `got` can be below `frames`.
        // Only the frames really decoded are converted and counted.
        got = std::max<sf_count_t>(0, sf_readf_float(file_->handle, decoded_.data(), frames));
        SoundClip::decoded_to_pcm16(std::span<const float>(decoded_).first(static_cast<std::size_t>(got * channels)), out);
    } else {
        const auto samples = clip_->samples();
        std::copy_n(samples.begin() + position_ * channels, frames * channels, out);
    }
    position_ += got;
    return got;
}

std::int64_t SoundStream::read(std::span<std::int16_t> out, bool loop) {
    const auto channels = static_cast<std::int64_t>(clip_->channels());
    const auto wanted = static_cast<std::int64_t>(out.size()) / channels;
    std::int64_t written = 0;
    // One empty read is normal: the last call may have stopped exactly at the clip's end, and the
    // seek below brings the frames back. Two in a row mean the start gives nothing either, and
    // without this flag the loop would never finish.
    bool wrapped_empty = false;  // a file that yields nothing even from its start
    while (written < wanted) {
        const std::int64_t got = read_once(out.data() + written * channels, wanted - written);
        written += got;
        if (written == wanted || !loop) break;
        // A short read is the end of the clip, or of what its file really holds.
        if (got == 0 && wrapped_empty) break;
        wrapped_empty = got == 0;
        seek(0);
    }
    return written;
}

void SoundStream::seek(std::int64_t frame) {
    position_ = std::clamp<std::int64_t>(frame, 0, clip_->frame_count());
    // A failed seek parks the position at the end, so the next read_once() returns 0 instead of
    // frames from the wrong place.
    if (file_ && sf_seek(file_->handle, position_, SEEK_SET) < 0) position_ = clip_->frame_count();
}

}  // namespace rl
