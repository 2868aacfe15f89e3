#pragma once
// Sways the weapon object (its own object) sideways with the look turn and drops it by the
// landing dip, around the local position it had at start.
#include "platform/engine/reflect.h"

namespace rl {

class ScopeAim;

class WeaponSway : public Component {
public:
    float side_scale = 1.0f;     ///< local units per unit of the scope's sideways sway
    float follow_speed = 10.0f;  ///< share of the gap closed per second
    Ref<ScopeAim> scope;         ///< unset: the ScopeAim on the player

    // ---- state (the player camera resets these) ----
    float local_raise = 0.0f;    ///< local units up
    float local_side = 0.0f;     ///< local units right
    Vec3 rest_position{0.0f};    ///< local position at start

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<WeaponSway>& r) {
        r.field("side_scale", &WeaponSway::side_scale).field("follow_speed", &WeaponSway::follow_speed);
    }
};

}  // namespace rl
