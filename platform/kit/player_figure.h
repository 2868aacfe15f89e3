#pragma once
// The player's third-person body: a figure that stands where the player stands, turned with
// the player's yaw and lowered with its stance. The player camera notes when it last switched
// back to first person.
#include "platform/engine/reflect.h"

namespace rl {

class PlayerMover;

class PlayerFigure : public Component {
public:
    Ref<PlayerMover> mover;           ///< the body it follows; unset: the PlayerMover on the player
    float switch_time = -16.0f;       ///< game time the camera last switched back to first person
    float stand_scale_height = 1.8f;  ///< figure height that its scale 1 shows

    void on_start() override;
    void on_late_update() override;

    static void reflect(Reflect<PlayerFigure>& r) {
        r.field("mover", &PlayerFigure::mover).field("stand_scale_height", &PlayerFigure::stand_scale_height);
    }
};

}  // namespace rl
