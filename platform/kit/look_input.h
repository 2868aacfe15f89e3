#pragma once
// Turns the first-person camera pivot (its own object) from the look input: yaw about world
// up, pitch about the pivot's right, both scaled by the stored aiming sensitivity "sen_value"
// and slowed while the scope is zoomed (by the narrower view and the player's scope factor). The player's body turns with the yaw, so it walks
// where the player looks.
#include "platform/engine/reflect.h"

namespace rl {

class ControlState;
class ScopeAim;

class LookInput : public Component {
public:
    float sensitivity = 1.0f;       ///< degrees per unit of look input at "sen_value" 1
    float min_pitch = -85.0f;       ///< degrees; positive looks up
    float max_pitch = 85.0f;
    float recoil_return = 8.0f;     ///< share of the recoil taken back per second
    Ref<Object> body;               ///< turned with the yaw; unset: the object tagged "Player"
    Ref<ControlState> controls;     ///< unset: the ControlState on the player
    Ref<ScopeAim> scope;            ///< unset: the ScopeAim on the player

    // ---- state (the player camera reads and resets these) ----
    float yaw = 0.0f;               ///< degrees about world up
    float pitch = 0.0f;             ///< degrees, positive up
    float pitch_recoil = 0.0f;      ///< degrees added to the pitch by firing, returning to 0
    float yaw_recoil = 0.0f;
    float horizontal_delta = 0.0f;  ///< yaw change of the last frame, degrees
    float time_last_moved = 0.0f;   ///< game time the look last changed
    float sen_value = 1.0f;         ///< stored aiming sensitivity, read when enabled
    float scope_sensitivity = 1.0f; ///< the player's look factor while zoomed, read when enabled
    bool third_person = false;      ///< set by the camera while it orbits behind the player
    bool idle_orbit = false;        ///< set by the camera: the body does not turn with the view
    Quat rest_rotation = identity_rotation();   ///< the three stored rotations
    Quat yaw_rotation = identity_rotation();
    Quat pitch_rotation = identity_rotation();

    void on_enable() override;
    void on_start() override;
    void on_update() override;

    /// Kicks the view up (and sideways) by degrees; it eases back afterwards.
    void add_recoil(float pitch_degrees, float yaw_degrees = 0.0f);
    /// The view rotation of the current angles and recoil.
    Quat view_rotation() const;

    static void reflect(Reflect<LookInput>& r) {
        r.field("sensitivity", &LookInput::sensitivity)
            .field("min_pitch", &LookInput::min_pitch)
            .field("max_pitch", &LookInput::max_pitch)
            .field("body", &LookInput::body)
            .field("yaw", &LookInput::yaw)
            .field("pitch", &LookInput::pitch);
    }
};

}  // namespace rl
