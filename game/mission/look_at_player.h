#pragma once
// Keeps its object turning towards the player, a tenth of the way each frame.
#include "platform/engine/reflect.h"

namespace rl {

class look_at_player : public Component {
public:
    Ref<Object> player;  ///< the object tagged "Player", found before the first frame

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<look_at_player>& r) { r.field("player", &look_at_player::player); }
};

}  // namespace rl
