/*
 * Registers the two audio component types so that scene files can create them.
 */
#include "platform/audio/audio_registration.h"

#include "platform/audio/audio_source.h"

namespace rl {

void register_audio_types() {
    register_types<AudioSource, AudioListener>();
}

}  // namespace rl
