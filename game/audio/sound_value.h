#pragma once
// The effects volume slider: "sound_value" and GameManager1::sound_volume.
#include "game/audio/volume_slider.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"

namespace rl {

class sound_value : public VolumeSlider {
public:
    sound_value() : VolumeSlider(keys::kSoundValue, GameManager1::sound_volume) {}
    static void reflect(Reflect<sound_value>& r) { reflect_common(r); }
};

}  // namespace rl
