#pragma once
// Holder of the music and sound mute flags and the last known volumes, kept for the whole run.
#include "platform/engine/reflect.h"

namespace rl {

class GameManager1 : public Component {
public:
    GameManager1() { skip_frame_hooks(); }

    static inline bool isMusicMute = false;
    static inline bool isSoundMute = false;
    static inline float music_volume = 0.0f;
    static inline float sound_volume = 0.0f;
    static inline float PLayerSen = 0.0f;
    /// Return to the level selection instead of the main menu's main panel.
    static inline bool make_weapon_selection = false;

    /// The mute flags from the stored "Music" and "Sound" ("yes" when muted).
    void on_create() override;

    static void reflect(Reflect<GameManager1>&) {}
};

}  // namespace rl
