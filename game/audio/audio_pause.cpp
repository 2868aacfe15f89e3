/*
 * Mutes or unmutes the object's source from the shared GameManager1 settings, by the flag alone at
 * creation and start, then by flag and volume together on each update.
 */
#include "game/audio/audio_pause.h"

#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

// Nothing writes "Audio", so this clears the sound flag wherever the component stands.
void AudioPause::take_flags() {
    GameManager1::isSoundMute = engine().service<Prefs>().get_string(keys::kAudio) == "yes";
    if (AudioSource* source = get_component<AudioSource>()) {
        source->mute = isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute;
    }
}

void AudioPause::on_update() {
    AudioSource* source = get_component<AudioSource>();
    if (source == nullptr) return;
    // With isMusicMute set and music_volume at 0.2, take_flags mutes a music source but this line
    // unmutes it.
    source->mute = isMusic ? GameManager1::isMusicMute && GameManager1::music_volume <= 0.0f
                           : GameManager1::isSoundMute && GameManager1::sound_volume <= 0.0f;
}

}  // namespace rl
