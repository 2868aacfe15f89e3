#pragma once
// Plays the object's sound source when a scene event asks.
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"
#include "platform/engine/reflect.h"

namespace rl {

class FooterSound : public Component {
public:
    FooterSound() { skip_frame_hooks(); }

    void PLaySound() {
        if (AudioSource* source = get_component<AudioSource>()) source->play();
    }

    static void reflect(Reflect<FooterSound>& r) { r.method("PLaySound", &FooterSound::PLaySound); }
};

}  // namespace rl
