/*
 * Carries a stored volume from the preferences to the object's sources and to a mixer group. The
 * isMusic flag chooses both the key and the group. The lifecycle hooks apply the volume first, and
 * on_update reads it again every frame, so the step methods need only write the preference and the
 * change is picked up later. The source list is rebuilt before each use.
 */
#include "game/audio/music_sound_on_off.h"

#include "game/state/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/prefs/prefs.h"

namespace rl {

void music_sound_on_off::reflect(Reflect<music_sound_on_off>& r) {
    using M = music_sound_on_off;
    r.field("isMusic", &M::isMusic).field("victory_sound", &M::victory_sound).field("AudioSources", &M::AudioSources);
    r.method("sound_volume_up", &M::sound_volume_up)
        .method("sound_volume_down", &M::sound_volume_down)
        .method("music_volume_up", &M::music_volume_up)
        .method("music_volume_down", &M::music_volume_down)
        .method("stop_ingame_play_vic", &M::stop_ingame_play_vic);
}

// Its sources get the stored volume from it, so they are heard outside the groups that
// carry the same volume to everyone else's sources (the soldiers').
void music_sound_on_off::collect_sources() {
    // Starting from an empty list keeps repeated calls from adding duplicates, and lets a source
    // added later be picked up on the next update.
    AudioSources.clear();
    for (AudioSource* source : object().get_components<AudioSource>()) {
        source->group = SoundGroup::none;
        AudioSources.emplace_back(source);
    }
}

void music_sound_on_off::set_group_level(float volume) const {
    SoundMixer& mixer = engine().system<AudioSystem>().mixer();
    const SoundGroup group = isMusic ? SoundGroup::music : SoundGroup::effects;
    mixer.set_gain(group, volume);
    // Muting follows the same rule as for single sources: effects at exactly 0 are muted, while
    // the music group is never muted here and just gets a gain of 0.
    mixer.set_mute(group, !isMusic && volume == 0.0f);
}

float music_sound_on_off::stored(const char* key) const { return engine().service<Prefs>().get_float(key); }

void music_sound_on_off::apply_stored_volume() {
    collect_sources();
    const float volume = stored(isMusic ? keys::kMusicValue : keys::kSoundValue);
    // Sets the volume alone; the mute state of these sources is first decided in on_update.
    for (const auto& source : AudioSources) source->volume = volume;
    set_group_level(volume);
}

// Only effects are silenced at a volume of exactly 0; music just follows its volume.
void music_sound_on_off::on_update() {
    collect_sources();
    const float volume = stored(isMusic ? keys::kMusicValue : keys::kSoundValue);
    for (const auto& source : AudioSources) {
        if (!isMusic) source->mute = volume == 0.0f;
        source->volume = volume;
    }
    set_group_level(volume);
}

// Written back unclamped, so steps may end a little beyond 0 or 1.
void music_sound_on_off::step(const char* key, float by) {
    const float value = stored(key);
    // The limit is tested before the step, not after. From 0.95 a step up stores about 1.05, and
    // the next step up is refused because the value is no longer below 1.
    if (by > 0.0f ? value < 1.0f : value > 0.0f) engine().service<Prefs>().set_float(key, value + by);
}

void music_sound_on_off::sound_volume_up() { step(keys::kMusicValue, 0.1f); }
void music_sound_on_off::sound_volume_down() { step(keys::kMusicValue, -0.1f); }
void music_sound_on_off::music_volume_up() { step(keys::kSoundValue, 0.1f); }
void music_sound_on_off::music_volume_down() { step(keys::kSoundValue, -0.1f); }

void music_sound_on_off::stop_ingame_play_vic() {
    if (!isMusic) return;
    AudioSource* source = get_component<AudioSource>();
    if (source == nullptr) return;
    // The victory clip is a one-shot, so the source's own clip is not replaced. A clip that cannot
    // be found is skipped.
    if (auto clip = engine().system<AudioSystem>().clip(victory_sound)) source->play_one_shot(std::move(clip), 1.0f);
}

}  // namespace rl
