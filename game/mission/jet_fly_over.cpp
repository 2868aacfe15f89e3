/*
 * Moves its object by speed times frame time, about 240 units at the defaults, before destroying
 * it.
 */
#include "game/mission/jet_fly_over.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace rl {

void JetFlyOver::on_update() {
    const float dt = time().delta_time();
    transform().set_position(transform().position() + transform().forward() * (speed * dt));
    flown_ += dt;
    if (flown_ >= lifetime) engine().destroy(object());
}

}  // namespace rl
