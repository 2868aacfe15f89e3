/*
 * Keeps the list of added audio sources and the smaller list of those sounding, resolves clip
 * names to shared clips, and moves the sound on once a frame. A source must be added before wake()
 * will put it on the sounding list; audio() then advances it each frame and drops it when
 * advance() returns false. The added_ and sounding_ flags on the source mirror the two lists, so
 * flag and list have to change together.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_generator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {
namespace {
AudioOutput default_output = AudioOutput::automatic;

std::shared_ptr<const SoundClip> generated_clip(std::string_view name) {
    if (name == "gunshot") return generate_noise_burst("generated:gunshot", gunshot_settings(1));
    if (name == "footstep") return generate_noise_burst("generated:footstep", footstep_settings(2));
    if (name == "click") {
        ToneSettings tone;
        tone.frequency_hz = 1200.0f;
        tone.seconds = 0.04f;
        return generate_tone("generated:click", tone);
    }
    return nullptr;
}
}  // namespace

// Read by the constructor, so it affects only systems made after the call.
void AudioSystem::set_default_output(AudioOutput output) { default_output = output; }

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    AudioDeviceOptions options;
    options.output = default_output;
    device_ = std::make_unique<AudioDevice>(options);
}

std::shared_ptr<const SoundClip> AudioSystem::clip(const std::string& name) {
    if (name.empty()) return nullptr;
    // Looked up by key, not by value, so a name that failed before returns its stored null without
    // another try.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const SoundClip> made;
    if (name.starts_with("generated:")) {
        made = generated_clip(std::string_view(name).substr(10));
        if (!made) log::error("no generated sound is called '" + name + "' (known: generated:gunshot, generated:footstep, generated:click)");
    } else {
        try {
            made = SoundClip::open(engine_.settings().asset_root / name);
        } catch (const std::exception& e) {
            log::error(e.what());
        }
    }
    clips_[name] = made;  // a failure is remembered too, so it is reported once
    return made;
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
    // Set before wake(), which turns away a source that is not added.
    source.added_ = true;
    // Started before it was added, or held when it was taken out.
    if (source.held_ || (source.source_ && source.source_->is_playing())) wake(source);
}

void AudioSystem::remove(AudioSource& source) {
    std::erase(sources_, &source);
    if (source.sounding_) std::erase(sounding_, &source);
    source.added_ = false;
    source.sounding_ = false;
}

void AudioSystem::wake(AudioSource& source) {
    // The flag stands in for a search of the list: a source listed twice would be advanced twice
    // in a frame.
    if (!source.added_ || source.sounding_) return;
    source.sounding_ = true;
    sounding_.push_back(&source);
}

void AudioSystem::audio(float delta_time) {
    if (listener_ != nullptr) {
        const Transform& t = listener_->transform();
        device_->set_listener(t.position(), t.rotation());
    }
    const Time& time = engine_.time();
    const float real_seconds = time.unscaled_delta_time();
    const bool game_paused = time.time_scale() <= 0.0f;
    device_->update(real_seconds);
    device_->hold_updates();
    // A quiet source that the game does not hold has nothing to move on, so only the sounding
    // ones are visited (a scene has hundreds of sources and few of them sound at a time).
    std::size_t kept = 0;
    // Compacts in place: with A, B and C listed and B going quiet, C moves to slot 1 and the
    // resize leaves two. The loop goes by index and rereads the size, so a source woken during it
    // is appended and visited in the same pass, even if the vector has to grow.
    for (std::size_t i = 0; i < sounding_.size(); ++i) {
        AudioSource* source = sounding_[i];
        if (source->advance(delta_time, real_seconds, game_paused)) {
            sounding_[kept++] = source;
        } else {
            source->sounding_ = false;
        }
    }
    sounding_.resize(kept);
    device_->release_updates();
}

}  // namespace rl
