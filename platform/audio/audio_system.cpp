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

void AudioSystem::set_default_output(AudioOutput output) { default_output = output; }

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    AudioDeviceOptions options;
    options.output = default_output;
    device_ = std::make_unique<AudioDevice>(options);
}

std::shared_ptr<const SoundClip> AudioSystem::clip(const std::string& name) {
    if (name.empty()) return nullptr;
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
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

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
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->advance(delta_time, real_seconds, game_paused);
    device_->release_updates();
}

}  // namespace rl
