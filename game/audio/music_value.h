#pragma once
// The music volume slider: "music_value" and GameManager1::music_volume.
#include "game/audio/volume_slider.h"
#include "game/state/stored_keys.h"
#include "game/ui_motion/game_manager1.h"

namespace rl {

class music_value : public VolumeSlider {
public:
    music_value() : VolumeSlider(keys::kMusicValue, GameManager1::music_volume) {}
    static void reflect(Reflect<music_value>& r) { reflect_common(r); }
};

}  // namespace rl
