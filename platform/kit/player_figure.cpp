/*
 * Late in the frame, once the mover's own update has run, copies its position and yaw and scales
 * the figure's height to the stance.
 */
#include "platform/kit/player_figure.h"

#include "platform/kit/control_state.h"
#include "platform/kit/player_mover.h"

namespace rl {

void PlayerFigure::on_start() {
    if (!mover) mover = player_component<PlayerMover>(*this);
}

void PlayerFigure::on_late_update() {
    const PlayerMover* body = mover.get();
    if (body == nullptr || &body->object() == &object()) return;
    const Transform& player = body->transform();
    transform().set_position_and_rotation(player.position(), euler(0.0f, player.euler_angles().y, 0.0f));
    // Crouched, 1.2 / 1.8 gives a height scale of 0.67.
    const float height = stand_scale_height > 0.0f ? body->stance_height() / stand_scale_height : 1.0f;
    transform().set_local_scale(Vec3(1.0f, height, 1.0f));
}

}  // namespace rl
