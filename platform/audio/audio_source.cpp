/*
 * Connects scene components to the sound engine: AudioSource holds plain fields that scenes and
 * scripts edit, and copies them into a SoundSource created on first use. Starting a sound applies
 * the fields and wakes the component in AudioSystem; advance() then applies them again and moves
 * the sound on while it plays. AudioListener only tells the system whose ears to use.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace rl {

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip_name)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("spatial_blend", &AudioSource::spatial_blend)
        .field("min_distance", &AudioSource::min_distance)
        .field("max_distance", &AudioSource::max_distance)
        .field("rolloff", &AudioSource::rolloff)
        .field("doppler_level", &AudioSource::doppler_level)
        .field("group", &AudioSource::group)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
}

// Creates the SoundSource on first use and sets mixer_ with it, so mixer_ may be read only after
// this has run. clip_name is read just that once; later changes go through set_clip().
SoundSource& AudioSource::source() {
    if (!source_) {
        AudioSystem& audio = engine().system<AudioSystem>();
        source_ = std::make_unique<SoundSource>(audio.device());
        mixer_ = &audio.mixer();
        if (!clip_name.empty()) source_->set_clip(audio.clip(clip_name));
    }
    return *source_;
}

void AudioSource::on_enable() {
    // Added before play(), because wake() does nothing while added_ is false.
    AudioSystem& audio = engine().system<AudioSystem>();
    audio.add(*this);
    // Opened now, with the scene, so the first shot does not decode its sound mid-frame.
    if (!clip_name.empty()) audio.clip(clip_name);
    if (play_on_awake) play();
}

void AudioSource::on_disable() {
    engine().system<AudioSystem>().remove(*this);
    if (source_) source_->stop();
}

void AudioSource::set_clip(std::shared_ptr<const SoundClip> clip) { source().set_clip(std::move(clip)); }
const std::shared_ptr<const SoundClip>& AudioSource::clip() { return source().clip(); }

void AudioSource::play() {
    apply_fields();  // first, so the start uses this frame's settings
    source().play();
    wake();
}

void AudioSource::wake() {
    // Skipped while already sounding, so repeated shots do not wake it twice.
    if (added_ && !sounding_) engine().system<AudioSystem>().wake(*this);
}

void AudioSource::stop() { source().stop(); }
void AudioSource::pause() { source().pause(); }
void AudioSource::play_one_shot(std::shared_ptr<const SoundClip> clip, float volume_scale) {
    apply_fields();
    source().play_one_shot(std::move(clip), volume_scale);
    wake();
}
bool AudioSource::is_playing() { return source().is_playing(); }
std::vector<SoundSource::OneShot> AudioSource::one_shots() { return source().one_shots(); }
float AudioSource::time() { return source().time(); }

void AudioSource::apply_fields() {
    SoundSource& s = source();
    s.set_volume(volume);
    // Relies on the source() call above to have set mixer_.
    s.set_group_gain(mixer_->level(group));
    s.set_pitch(pitch);
    s.set_loop(loop);
    s.set_mute(mute);
    s.set_spatial_blend(spatial_blend);
    s.set_min_distance(min_distance);
    s.set_max_distance(max_distance);
    // 1 selects linear; any other number falls back to logarithmic.
    s.set_rolloff(rolloff == 1 ? Rolloff::linear : Rolloff::logarithmic);
    s.set_doppler_level(doppler_level);
    s.set_position(transform().position());
}

// Returns true while the source plays or is held by a game pause, and false once it has nothing to
// move on.
bool AudioSource::advance(float game_seconds, float real_seconds, bool game_paused) {
    if (!source_) return false;  // never played: nothing to move on
    const bool hold = game_paused && pauses_with_game();
    // Only a source that was playing is marked as held, so the end of the game's pause does not
    // start one that was already quiet or paused by hand.
    if (hold && source_->is_playing()) {
        source_->pause();
        held_ = true;
    } else if (!hold && held_) {
        held_ = false;
        source_->unpause();
    }
    // A quiet source has nothing to move on; play() applies the fields when it starts.
    if (!source_->is_playing()) return held_;
    apply_fields();
    // Sources that ignore the game's pause run on real time, so they also keep their pace when
    // game time is slowed.
    source_->update(pauses_with_game() ? game_seconds : real_seconds);
    return true;
}

void AudioListener::on_enable() { engine().system<AudioSystem>().set_listener(this); }

void AudioListener::on_disable() {
    AudioSystem& audio = engine().system<AudioSystem>();
    // Clears the listener only if it is still this one: if B was enabled after A, disabling A
    // leaves B in place.
    if (audio.listener() == this) audio.set_listener(nullptr);
}

}  // namespace rl
