/*
 * Keeps a source supplied by passing a fixed set of AL buffers round between unqueued_ and the
 * source's queue. The constructor queues the first pieces; after that each refill() takes back
 * what was played, decodes new pieces into waiting buffers and restarts a source that stopped.
 * queued_starts_ mirrors the AL queue entry for entry, which is what lets time() turn the source's
 * offset into a place in the clip. Once ended_ is set nothing more is queued, and the queue
 * drains.
 */
#include "platform/audio/stream_queue.h"

#include <algorithm>

namespace rl {

StreamQueue::StreamQueue(std::shared_ptr<AudioBackend> backend, ALuint source, std::shared_ptr<const SoundClip> clip,
                         bool loop, std::int64_t frame)
    : backend_(std::move(backend)), source_(source), stream_(std::move(clip)), loop_(loop) {
    stream_.seek(frame);
    scratch_.resize(static_cast<std::size_t>(kBufferFrames) * static_cast<std::size_t>(stream_.clip().channels()));
    backend_->make_current();
    alGenBuffers(kBuffers, buffers_.data());
    alSourcei(source_, AL_LOOPING, AL_FALSE);  // the stream loops, not the queue
    // Stored in reverse because queue_waiting() takes from the back, so buffers_[0] goes out
    // first.
    unqueued_.assign(buffers_.rbegin(), buffers_.rend());
    queue_waiting(kFirstBuffers);
}

void StreamQueue::queue_waiting(int count) {
    for (; count > 0 && !unqueued_.empty(); --count) {
        // A buffer leaves unqueued_ only after it was queued; at the end of the clip it stays
        // there, unused.
        if (!queue_next(unqueued_.back())) return;
        unqueued_.pop_back();
    }
}

StreamQueue::~StreamQueue() {
    backend_->make_current();
    // Stop and detach come first: OpenAL refuses to change the buffer of a playing source or to
    // delete a buffer still attached to one.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // unqueues every buffer
    alDeleteBuffers(kBuffers, buffers_.data());
}

bool StreamQueue::queue_next(ALuint buffer) {
    if (ended_) return false;
    const SoundClip& clip = stream_.clip();
    // Taken before the read, which moves the position on.
    const std::int64_t start = stream_.position();
    const std::int64_t frames = stream_.read(scratch_, loop_);
    // A short piece is the last one but is still queued. A 20000-frame clip that does not loop
    // gives 8192, 8192 and 3616 frames, and the third sets ended_.
    if (frames < kBufferFrames) ended_ = true;
    if (frames == 0) return false;
    fade_in(frames);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto bytes = static_cast<ALsizei>(frames * clip.channels() * static_cast<std::int64_t>(sizeof(std::int16_t)));
    alBufferData(buffer, format, scratch_.data(), bytes, clip.sample_rate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_starts_.push_back(start);
    return true;
}

void StreamQueue::fade_in(std::int64_t frames) {
    const auto channels = static_cast<std::size_t>(stream_.clip().channels());
    // faded_ carries over between buffers, so the ramp runs once per queue: gain 0 at frame 0, 0.5
    // at frame 110, and from 220 on the samples pass unchanged.
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(frames) && faded_ < kFadeInFrames; ++frame, ++faded_) {
        const float gain = static_cast<float>(faded_) / static_cast<float>(kFadeInFrames);
        for (std::size_t c = 0; c < channels; ++c) {
            std::int16_t& sample = scratch_[frame * channels + c];
            sample = static_cast<std::int16_t>(static_cast<float>(sample) * gain);
        }
    }
}

bool StreamQueue::refill(bool paused) {
    backend_->make_current();
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    const int played = processed;
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // Buffers come off the source oldest first, so dropping the front entry keeps the list in
        // step with the AL queue.
        if (!queued_starts_.empty()) queued_starts_.erase(queued_starts_.begin());
        unqueued_.push_back(buffer);
    }
    // Replaces what was played and adds one. With 2 queued, 6 waiting and 1 just played, two go
    // out and the queue grows to 3, until no buffer waits.
    queue_waiting(played + 1);
    if (queued_starts_.empty()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Ran dry after a long frame: go on with what has been queued since.
    if (!paused && state != AL_PLAYING) alSourcePlay(source_);
    return true;
}

double StreamQueue::time() const {
    if (queued_starts_.empty()) return 0.0;
    backend_->make_current();
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const SoundClip& clip = stream_.clip();
    // The offset counts from the start of the oldest queued buffer, which may run across the loop
    // point. In a 10000-frame clip, start 8192 plus offset 3000 is 11192, heard at frame 1192. The
    // max keeps the modulo from dividing by zero.
    const std::int64_t frame = (queued_starts_.front() + offset) % std::max<std::int64_t>(1, clip.frame_count());
    return static_cast<double>(frame) / clip.sample_rate();
}

}  // namespace rl
