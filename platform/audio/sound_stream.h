#pragma once
// Reads a streamed clip's file a piece at a time, as 16-bit interleaved PCM, running on from
// the last frame into the first when it loops, so a track loops without a seam.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace rl {

class SoundStream {
public:
    /// Opens the clip's file. A clip held in memory is read from its samples. Throws
    /// std::runtime_error naming the file when it can no longer be read.
    explicit SoundStream(std::shared_ptr<const SoundClip> clip);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    /// Fills `out` (a whole number of frames) from the read position on; with `loop` the
    /// clip's start follows its end. Returns the frames written: fewer than asked only at the
    /// end of a clip that does not loop, or when the file fails part-way.
    std::int64_t read(std::span<std::int16_t> out, bool loop);
    /// Moves the read position to a frame of the clip (clamped to it).
    void seek(std::int64_t frame);
    /// The frame the next read starts at.
    std::int64_t position() const { return position_; }
    const SoundClip& clip() const { return *clip_; }

private:
    std::int64_t read_once(std::int16_t* out, std::int64_t frames);

    std::shared_ptr<const SoundClip> clip_;
    struct File;
    std::unique_ptr<File> file_;
    std::int64_t position_ = 0;
    std::vector<float> decoded_;  // one read's worth, kept between reads
};

}  // namespace rl
