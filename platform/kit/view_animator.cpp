/*
 * Advances a step cycle and writes the bob waves from it each frame. Ground speed sets a wanted
 * strength that intensity eases towards, so the bob fades in and out instead of snapping, while
 * the phase runs on even at rest.
 */
#include "platform/kit/view_animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kit/control_state.h"
#include "platform/kit/player_mover.h"

namespace rl {

void ViewAnimator::on_start() {
    if (!mover) mover = player_component<PlayerMover>(*this);
}

void ViewAnimator::on_update() {
    const float dt = time().delta_time();
    if (dt <= 0.0f) return;
    const PlayerMover* body = mover.get();
    float wanted = 0.0f;
    float rate = step_rate;
    if (body != nullptr && body->moving && body->walk_speed > 0.0f) {
        const float speed = std::hypot(body->velocity.x, body->velocity.z);
        wanted = std::min(1.0f, speed / body->walk_speed);
        if (body->sprinting) rate *= 1.4f;
        // At speed 3 with a walk speed of 4 the strength is 0.75, or 0.375 crouched.
        if (body->crouched || body->prone) wanted *= 0.5f;
    }
    intensity = lerp(intensity, wanted, 6.0f * dt);
    // Wrapping at a full turn keeps the phase small, so float precision holds over long play.
    phase = std::fmod(phase + 2.0f * std::numbers::pi_v<float> * rate * dt, 2.0f * std::numbers::pi_v<float>);
    const float side = std::sin(phase);
    // Stays within -1 to 0 and dips twice per sideways cycle, once for each foot.
    const float up = -std::abs(std::cos(phase));
    camera_position_anim = Vec2(side, up) * (position_amount * intensity);
    camera_angle_anim = Vec3(up, side * 0.5f, side) * (angle_amount * intensity);
}

}  // namespace rl
