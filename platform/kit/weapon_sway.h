#pragma once
// Sways the weapon object (its own object) sideways with the look turn and drops it by the
// landing dip, around the local position it had at start; the rifle in hand kicks back at each
// shot and is lowered while it reloads. A field of view wider than the scene's widens it across
// the view to match, so the rifle and hands keep their look.
#include "platform/engine/reflect.h"

namespace rl {

class ScopeAim;

class WeaponSway : public Component {
public:
    float side_scale = 1.0f;     ///< local units per unit of the scope's sideways sway
    float follow_speed = 10.0f;  ///< share of the gap closed per second
    Ref<ScopeAim> scope;         ///< unset: the ScopeAim on the player
    float recoil_kick = 0.05f;   ///< local units the weapon jumps back at a shot
    float recoil_seconds = 0.2f; ///< seconds it takes to settle again
    float reload_dip = 0.12f;    ///< local units it is lowered while reloading
    float reload_ease = 0.3f;    ///< seconds it takes to go down and to come up again

    // ---- state (the player camera resets these) ----
    float local_raise = 0.0f;    ///< local units up
    float local_side = 0.0f;     ///< local units right
    Vec3 rest_position{0.0f};    ///< local position at start

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<WeaponSway>& r) {
        r.field("side_scale", &WeaponSway::side_scale)
            .field("follow_speed", &WeaponSway::follow_speed)
            .field("recoil_kick", &WeaponSway::recoil_kick)
            .field("recoil_seconds", &WeaponSway::recoil_seconds)
            .field("reload_dip", &WeaponSway::reload_dip)
            .field("reload_ease", &WeaponSway::reload_ease);
    }

    /// The kick of the last shot and the reload's dip of the weapon in hand, local units.
    Vec3 handling() const;
};

}  // namespace rl
