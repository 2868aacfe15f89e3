/*
 * Plays background music on the object's own source and swaps between two clips on request;
 * without a source it does nothing.
 */
#include "game/audio/ingame_music.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace rl {

void ingame_music::on_start() {
    AudioSource* source = get_component<AudioSource>();
    if (source == nullptr) return;
    source->play();
    source->volume = 0.3f;
}

void ingame_music::change_music(int i) {
    AudioSource* source = get_component<AudioSource>();
    if (source == nullptr) return;
    source->stop();
    // The volume is left alone, so the new track keeps the source's current level.
    source->set_clip(engine().system<AudioSystem>().clip(i == 1 ? clip1 : clip2));
    source->play();
}

}  // namespace rl
