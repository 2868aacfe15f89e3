#include "platform/audio/audio_backend.h"

#include <vector>

#include "platform/engine/log.h"

namespace rl {

std::shared_ptr<AudioBackend> AudioBackend::open(bool want_device, const std::string& device_name) {
    std::shared_ptr<AudioBackend> backend(new AudioBackend());
    if (!want_device) return backend;
    backend->device_ = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
    if (!backend->device_) {
        log::info("No sound device could be opened" +
                  (device_name.empty() ? std::string() : " (\"" + device_name + "\")") +
                  "; the game runs without sound");
        return backend;
    }
    backend->context_ = alcCreateContext(backend->device_, nullptr);
    if (!backend->context_ || !alcMakeContextCurrent(backend->context_)) {
        log::warning("The sound device opened but refused a context; the game runs without sound");
        if (backend->context_) alcDestroyContext(backend->context_);
        backend->context_ = nullptr;
        alcCloseDevice(backend->device_);
        backend->device_ = nullptr;
        return backend;
    }
    const ALCchar* name = alcGetString(backend->device_, ALC_DEVICE_SPECIFIER);
    backend->device_name_ = name ? name : "";
    backend->source_radius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    // Distance, roll-off and spatial blend are worked out by the sources themselves.
    alDistanceModel(AL_NONE);
    log::info("Sound device: " + backend->device_name_);
    return backend;
}

AudioBackend::~AudioBackend() {
    if (!context_) return;
    make_current();
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioBackend::make_current() {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AudioBackend::apply_listener_gain() {
    if (!context_) return;
    make_current();
    alListenerf(AL_GAIN, listener_.gain);
}

ALuint AudioBackend::buffer_for(const std::shared_ptr<const SoundClip>& clip) {
    if (!context_ || !clip || clip->frame_count() == 0) return 0;
    make_current();
    const auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        if (found->second.clip.lock() == clip) return found->second.id;
        // The address was reused by a newer clip: the old buffer belongs to nobody.
        alDeleteBuffers(1, &found->second.id);
        buffers_.erase(found);
    }
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto samples = clip->samples();
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->sample_rate());
    if (alGetError() != AL_NO_ERROR) {
        log::warning("Sound \"" + clip->name() + "\" could not be handed to the sound device; it plays silent");
        if (id) alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

ALuint AudioBackend::create_source() {
    if (!context_) return 0;
    make_current();
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        if (!warned_out_of_sources_) log::warning("The sound device has no free voices; further sounds play silent");
        warned_out_of_sources_ = true;
        return 0;
    }
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(id, AL_MAX_GAIN, 16.0f);  // one-shots may be louder than 1
    alGetError();                       // a device that refuses it keeps its own ceiling
    return id;
}

void AudioBackend::destroy_source(ALuint source) {
    if (!context_ || source == 0) return;
    make_current();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void AudioBackend::release_unused_buffers() {
    if (!context_) return;
    make_current();
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rl
