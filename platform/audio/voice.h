#pragma once
// Private to platform/audio: one sound playing, on an AL source when there is a device (a
// streamed clip through a queue of buffers), else timed by the game's updates.
#include <AL/al.h>

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_clip.h"
#include "platform/engine/math.h"

namespace rl {

/// What a voice sends to the device each update, in OpenAL's listener-relative axes.
struct VoiceMix {
    float gain = 1.0f;
    float pitch = 1.0f;
    Vec3 position{0.0f};  // unit direction, or zero for a centred (2D) sound
    Vec3 velocity{0.0f};
    float radius = 0.0f;  // spreads a partly 2D sound round the listener
};

class StreamQueue;

class Voice {
public:
    explicit Voice(std::shared_ptr<AudioBackend> backend);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Starts the clip from its beginning; an empty clip does not start.
    void start(std::shared_ptr<const SoundClip> clip, bool loop, const VoiceMix& mix);
    void stop();
    void pause();
    void resume();
    /// Sounding now (not paused, not finished).
    bool playing() const;
    bool paused() const { return state_ == State::paused; }
    /// Seconds into the clip.
    double time() const;
    void set_time(double seconds);
    void set_loop(bool loop);
    void apply(const VoiceMix& mix);
    /// Silent timing: moves on by this many seconds of the clip (frame time × pitch).
    /// With a device it only notices a finished sound.
    void advance(double clip_seconds);
    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

    float volume_scale = 1.0f;
    /// Started since its source's last update.
    bool fresh = false;

private:
    enum class State { stopped, playing, paused };

    bool on_device() const { return on_device_; }
    void release();
    /// Starts a streamed clip from a frame on the source; false when it cannot be read.
    bool start_stream(std::int64_t frame);

    std::shared_ptr<AudioBackend> backend_;
    ALuint source_ = 0;       // kept between sounds once made
    bool on_device_ = false;  // the current sound plays on source_
    std::unique_ptr<StreamQueue> stream_;  // the current sound is a streamed clip
    std::shared_ptr<const SoundClip> clip_;
    State state_ = State::stopped;
    double position_ = 0.0;
    bool loop_ = false;
};

}  // namespace rl
