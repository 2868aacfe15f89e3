#pragma once
// Holder of the music and sound mute flags and the last known volumes, kept for the whole run.
#include "platform/engine/reflect.h"

namespace rl {

class GameManager1 : public Component {
public:
    static inline bool isMusicMute = false;
    static inline bool isSoundMute = false;
    static inline float music_volume = 0.0f;
    static inline float sound_volume = 0.0f;
    /// Return to the level selection instead of the main menu's main panel.
    static inline bool make_weapon_selection = false;

    static void reflect(Reflect<GameManager1>&) {}
};

}  // namespace rl
