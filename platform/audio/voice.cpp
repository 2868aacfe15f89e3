/*
 * Plays one sound at a time in one of three ways: a whole buffer on an AL source, a StreamQueue
 * feeding that source, or plain counting of seconds in position_. start() chooses, and on_device_
 * and stream_ record the choice that the other methods branch on. When the device, buffer or file
 * is not to be had, the voice still counts as playing and is timed silently. advance() has to be
 * called regularly, since it refills streams and releases sounds that ended. The source outlives
 * each sound and is used again by the next.
 */
#include "platform/audio/voice.h"

#include <AL/alext.h>

#include <cmath>
#include <stdexcept>

#include "platform/audio/stream_queue.h"
#include "platform/engine/log.h"

namespace rl {
namespace {

// Frame times add up to a hair under a clip's end; count that as the end.
constexpr double kEndTolerance = 1e-6;

}  // namespace

Voice::Voice(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

Voice::~Voice() {
    stream_.reset();  // its buffers leave the source before the source goes
    backend_->destroy_source(source_);
}

void Voice::start(std::shared_ptr<const SoundClip> clip, bool loop, const VoiceMix& mix) {
    // Detaches the previous sound first. `clip` is held by value, so it survives this even when it
    // is the clip the voice was already playing.
    stop();
    if (!clip || clip->frame_count() == 0) return;
    clip_ = std::move(clip);
    loop_ = loop;
    position_ = 0.0;
    // Set before anything can fail: each early return below leaves on_device_ false, so advance()
    // times the sound from position_.
    state_ = State::playing;
    if (backend_->silent()) return;  // timed by advance()
    const ALuint buffer = clip_->streamed() ? 0 : backend_->buffer_for(clip_);
    if (buffer == 0 && !clip_->streamed()) return;
    if (source_ == 0) source_ = backend_->create_source();
    if (source_ == 0) return;
    backend_->make_current();
    if (clip_->streamed()) {
        if (!start_stream(0)) return;
    } else {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    }
    // Must come before apply(), which does nothing off the device. The mix is set before play, so
    // the first samples already have the right gain and place.
    on_device_ = true;
    apply(mix);
    alSourcePlay(source_);
}

bool Voice::start_stream(std::int64_t frame) {
    try {
        // The queue opens its file before it makes any AL buffer, so when that throws there is
        // nothing on the source to undo.
        stream_ = std::make_unique<StreamQueue>(backend_, source_, clip_, loop_, frame);
        return true;
    } catch (const std::runtime_error& e) {
        log::warning(std::string(e.what()) + "; it plays silent");
        stream_.reset();
        return false;
    }
}

void Voice::release() {
    state_ = State::stopped;
    position_ = 0.0;
    if (on_device_) {
        on_device_ = false;
        backend_->make_current();
        // The queue goes before the source is touched again, as its destructor stops the source
        // and deletes its own buffers. source_ itself is kept.
        stream_.reset();
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);  // so the clip's buffer can be freed
    }
    clip_.reset();
}

void Voice::stop() {
    if (state_ != State::stopped || clip_) release();
}

void Voice::pause() {
    // playing() asks the device, so a whole-buffer sound that has already finished is not marked
    // paused; advance() skips paused voices and would never release it.
    if (!playing()) return;
    state_ = State::paused;
    if (on_device()) {
        backend_->make_current();
        alSourcePause(source_);
    }
}

void Voice::resume() {
    if (state_ != State::paused) return;
    state_ = State::playing;
    if (on_device()) {
        backend_->make_current();
        alSourcePlay(source_);
    }
}

bool Voice::playing() const {
    if (state_ != State::playing) return false;
    // A stream's source can stop for a moment when its queue runs dry, so the AL state says
    // nothing about its end.
    if (!on_device() || stream_) return true;  // a stream ends in advance()
    backend_->make_current();
    ALint al_state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &al_state);
    return al_state == AL_PLAYING;
}

double Voice::time() const {
    if (state_ == State::stopped) return 0.0;
    if (!on_device()) return position_;
    if (stream_) return stream_->time();
    backend_->make_current();
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Voice::set_time(double seconds) {
    if (!clip_) return;
    const double end = clip_->length();
    position_ = seconds < 0.0 ? 0.0 : (seconds > end ? end : seconds);
    // Queued buffers hold audio from the old place, so the queue is built anew: 2.5 s at 44100 Hz
    // starts at frame 110250. The new queue also fades in again.
    if (stream_) {
        stream_.reset();
        backend_->make_current();
        // On failure the voice goes on in silence, timed from the position_ set above.
        if (!start_stream(static_cast<std::int64_t>(position_ * clip_->sample_rate()))) {
            on_device_ = false;
            return;
        }
        // A paused voice keeps its new queue unplayed until resume().
        if (state_ == State::playing) alSourcePlay(source_);
    } else if (on_device()) {
        backend_->make_current();
        alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(position_));
    }
}

void Voice::set_loop(bool loop) {
    loop_ = loop;
    // AL_LOOPING stays off for a stream, where it would repeat the queued buffers instead of the
    // clip.
    if (stream_) {
        stream_->set_loop(loop);
    } else if (on_device()) {
        backend_->make_current();
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void Voice::apply(const VoiceMix& mix) {
    if (!on_device()) return;
    backend_->make_current();
    alSourcef(source_, AL_GAIN, mix.gain * volume_scale);
    alSourcef(source_, AL_PITCH, mix.pitch);
    alSource3f(source_, AL_POSITION, mix.position.x, mix.position.y, mix.position.z);
    alSource3f(source_, AL_VELOCITY, mix.velocity.x, mix.velocity.y, mix.velocity.z);
    // The radius belongs to an OpenAL extension, so it is sent only where the backend reports it.
    if (backend_->has_source_radius()) alSourcef(source_, AL_SOURCE_RADIUS, mix.radius);
}

void Voice::advance(double clip_seconds) {
    // A paused stream is not refilled; its buffers stay queued until it resumes.
    if (state_ != State::playing) return;
    if (stream_) {
        if (!stream_->refill(false)) release();
        return;
    }
    if (on_device()) {
        if (!playing()) release();
        return;
    }
    position_ += clip_seconds;
    const double length = clip_->length();
    if (position_ < length - kEndTolerance) return;
    if (loop_) {
        // Keeps the overshoot so loops do not drift: 2.15 s into a 2 s clip becomes 0.15 s. A
        // position within the tolerance below the end is unchanged by fmod, so the next line turns
        // it into 0.
        position_ = std::fmod(position_, length);
        if (position_ > length - kEndTolerance) position_ = 0.0;
    } else {
        release();
    }
}

}  // namespace rl
