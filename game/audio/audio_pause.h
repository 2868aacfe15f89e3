#pragma once
// Mutes the object's sound source by the mute flags: an effects source while sound is muted with
// no effects volume, a music source while music is muted with no music volume.
#include "platform/engine/reflect.h"

namespace rl {

class AudioPause : public Component {
public:
    bool isMusic = false;

    void on_create() override { take_flags(); }
    void on_start() override { take_flags(); }
    void on_update() override;

    static void reflect(Reflect<AudioPause>& r) { r.field("isMusic", &AudioPause::isMusic); }

private:
    /// The sound flag from the stored "Audio", then the source muted by its flag.
    void take_flags();
};

}  // namespace rl
