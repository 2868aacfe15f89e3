/*
 * Owns the OpenAL device and context and keeps one AL buffer per clip for all the sources that
 * play it. The two factories differ in how they open the device, then share start_context(). A
 * null context_ is the mark of silence, and calls that need OpenAL turn into no-ops or return 0 on
 * it. OpenAL's current context is process-wide, so methods make this one current before touching
 * AL objects.
 */
#include "platform/audio/audio_backend.h"

#include <vector>

#include "platform/engine/log.h"

namespace rl {
namespace {

// The whole mix a little below full scale: the radio's lines are played up to five times
// their clip's level, and a shot on top of one would otherwise sit on the limiter.
constexpr float kMixHeadroom = 0.7f;

}  // namespace

// Never returns null: each failure yields a silent backend, so callers need no separate path for
// it.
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
    // Lines played louder than their clip (the radio's one-shots) are held below clipping.
    const bool can_limit = alcIsExtensionPresent(backend->device_, "ALC_SOFT_output_limiter") == ALC_TRUE;
    // Attribute lists are key and value pairs closed by a 0. Without the extension no list is
    // passed, and the context gets the device's defaults.
    const ALCint limited[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (backend->start_context(can_limit ? limited : nullptr)) log::info("Sound device: " + backend->device_name_);
    return backend;
}

std::shared_ptr<AudioBackend> AudioBackend::open_loopback(int sample_rate) {
    std::shared_ptr<AudioBackend> backend(new AudioBackend());
    // Asked of the null device, since the extension must be known before a loopback device can be
    // opened.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        log::warning("This OpenAL cannot render the mix on request (ALC_SOFT_loopback); the game runs without sound");
        return backend;
    }
    const auto open_device = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both entry points are needed; if either is missing, the device stays null and the failure
    // branch below handles it.
    backend->device_ = open_device != nullptr && render != nullptr ? open_device(nullptr) : nullptr;
    if (!backend->device_) {
        log::warning("The OpenAL loopback device did not open; the game runs without sound");
        return backend;
    }
    // Plain stereo panning, so a test hears left and right as the game places them.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            sample_rate,     ALC_HRTF_SOFT,        ALC_FALSE,
                                 0};
    if (backend->start_context(attributes)) {
        // Set only once the context runs, so render() and render_rate() stay inactive on a backend
        // that failed halfway.
        backend->render_ = render;
        backend->render_rate_ = sample_rate;
    }
    return backend;
}

// Expects device_ to be open. On failure it destroys the context, closes the device and nulls
// both, in that order, which leaves the object silent and gives the destructor nothing to free.
bool AudioBackend::start_context(const ALCint* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log::warning("The sound device opened but refused a context; the game runs without sound");
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    device_name_ = name ? name : "";
    // The al queries and function lookups work on the current context, so they must come after it
    // has been made current.
    source_radius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    if (alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE) {
        defer_updates_ = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        process_updates_ = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    // Distance, roll-off and spatial blend are worked out by the sources themselves.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, listener_.gain * kMixHeadroom);
    return true;
}

// Needs both extension functions: holding without a way to release would leave changes pending.
// Without them each change takes effect on its own. Every hold must be followed by
// release_updates().
void AudioBackend::hold_updates() {
    if (!context_ || !defer_updates_ || !process_updates_) return;
    make_current();
    defer_updates_();
}

void AudioBackend::release_updates() {
    if (!context_ || !defer_updates_ || !process_updates_) return;
    make_current();
    process_updates_();
}

void AudioBackend::render(float* out, int frames) {
    // Returns without writing to `out` unless this is a working loopback device.
    if (render_ == nullptr || frames <= 0) return;
    make_current();
    render_(device_, out, frames);
}

AudioBackend::~AudioBackend() {
    // Nothing can leak here: whenever context_ is null, device_ is null too.
    if (!context_) return;
    make_current();
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    // OpenAL wants a context to be no longer current when it is destroyed, and a device to have no
    // contexts left when it is closed.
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
    alListenerf(AL_GAIN, listener_.gain * kMixHeadroom);
}

// Buffers are cached under the clip's address. The weak pointer beside each one lets the cache
// notice a clip's end without keeping it alive.
ALuint AudioBackend::buffer_for(const std::shared_ptr<const SoundClip>& clip) {
    if (!context_ || !clip || clip->frame_count() == 0 || clip->streamed()) return 0;
    make_current();
    const auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        if (found->second.clip.lock() == clip) return found->second.id;
        // The address was reused by a newer clip: the old buffer belongs to nobody.
        alDeleteBuffers(1, &found->second.id);
        buffers_.erase(found);
    }
    // Clears any error left by earlier calls, so the check below reports only on this upload.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto samples = clip->samples();
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->sample_rate());
    if (alGetError() != AL_NO_ERROR) {
        log::warning("Sound \"" + clip->name() + "\" could not be handed to the sound device; it plays silent");
        // Nothing is cached on failure, so the next request for the clip tries again.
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
        // Logged once per backend, since running out of voices can recur with each new sound.
        if (!warned_out_of_sources_) log::warning("The sound device has no free voices; further sounds play silent");
        warned_out_of_sources_ = true;
        return 0;
    }
    // Zero roll-off and listener-relative placement keep OpenAL from adding its own distance
    // fading: a source at the origin is right at the ears.
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    // The default ceiling is 1, which would cut louder one-shots down.
    alSourcef(id, AL_MAX_GAIN, 16.0f);  // one-shots may be louder than 1
    alGetError();                       // a device that refuses it keeps its own ceiling
    return id;
}

void AudioBackend::destroy_source(ALuint source) {
    if (!context_ || source == 0) return;
    make_current();
    alSourceStop(source);
    // Detaches the buffer, because OpenAL refuses to delete one that a source still uses.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void AudioBackend::release_unused_buffers() {
    if (!context_) return;
    make_current();
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            // erase() returns the next entry, so the loop steps forward itself only when it keeps
            // one.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rl
