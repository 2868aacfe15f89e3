#pragma once
// Private to platform/audio: a streamed clip playing on an AL source through a queue of
// buffers, refilled once a frame from a SoundStream. Eight buffers of 8192 frames hold about
// a second and a half at 44.1 kHz, so a hitch (a scene being made, a slow frame) does not
// break the music. Two are filled at the start and one more each frame, so starting a track
// costs a frame no more than playing it does.
#include <AL/al.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_stream.h"

namespace rl {

class StreamQueue {
public:
    static constexpr int kBuffers = 8;
    static constexpr int kBufferFrames = 8192;
    static constexpr int kFirstBuffers = 2;  ///< queued at the start; the rest one a frame
    /// A track starts (or restarts from a seek) rising over this many frames, about 5 ms at
    /// 44.1 kHz, so it does not start with a click where its first sample is not at rest.
    static constexpr int kFadeInFrames = 220;

    /// Queues the first buffers on `source` (stopped, with no buffer) from `frame` on.
    StreamQueue(std::shared_ptr<AudioBackend> backend, ALuint source, std::shared_ptr<const SoundClip> clip,
                bool loop, std::int64_t frame = 0);
    /// Stops the source and frees the buffers.
    ~StreamQueue();
    StreamQueue(const StreamQueue&) = delete;
    StreamQueue& operator=(const StreamQueue&) = delete;

    /// Refills the buffers the source has played and queues one more while some wait; restarts
    /// a source that ran dry while the clip goes on. Returns false once everything queued has
    /// been played to the end.
    bool refill(bool paused);
    void set_loop(bool loop) { loop_ = loop; }
    /// Seconds into the clip of what is heard now.
    double time() const;

private:
    /// Decodes the next piece into a buffer and queues it; false at the end of the clip.
    bool queue_next(ALuint buffer);
    /// Fills and queues up to `count` of the waiting buffers.
    void queue_waiting(int count);
    /// Scales the start of what was just read while the fade-in lasts.
    void fade_in(std::int64_t frames);

    std::shared_ptr<AudioBackend> backend_;
    ALuint source_;
    SoundStream stream_;
    bool loop_;
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<ALuint> unqueued_;  // buffers waiting to be filled
    std::vector<std::int16_t> scratch_;
    std::vector<std::int64_t> queued_starts_;  // clip frame at the start of each queued buffer, oldest first
    bool ended_ = false;                      // the stream has nothing more to queue
    int faded_ = 0;                           // frames of the fade-in queued so far
};

}  // namespace rl
