#pragma once
// The first-person view bob: while the player walks it produces a camera position wave
// (sideways and up) and a camera angle wave (pitch, yaw, roll) that the player camera scales
// by the scope's bob amounts. Faster steps sprinting, smaller ones crouched or prone.
#include "platform/engine/reflect.h"

namespace rl {

class PlayerMover;

class ViewAnimator : public Component {
public:
    float step_rate = 1.8f;          ///< bob cycles per second at walking speed
    float position_amount = 0.04f;   ///< units of the position wave at full walk
    float angle_amount = 0.3f;       ///< degrees of the angle wave at full walk
    Ref<PlayerMover> mover;          ///< unset: the PlayerMover on the player

    // ---- produced each frame ----
    Vec2 camera_position_anim{0.0f}; ///< x sideways, y up
    Vec3 camera_angle_anim{0.0f};    ///< pitch, yaw, roll
    float phase = 0.0f;              ///< radians
    float intensity = 0.0f;          ///< 0 still .. 1 full walk

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<ViewAnimator>& r) {
        r.field("step_rate", &ViewAnimator::step_rate)
            .field("position_amount", &ViewAnimator::position_amount)
            .field("angle_amount", &ViewAnimator::angle_amount);
    }
};

}  // namespace rl
