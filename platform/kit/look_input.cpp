#include "platform/kit/look_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/kit/scope_aim.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"

namespace rl {

void LookInput::on_enable() {
    constexpr float kMinSen = 0.1f, kMaxSen = 2.0f;
    const Prefs& prefs = engine().service<Prefs>();
    sen_value = std::clamp(prefs.get_float("sen_value", 1.0f), kMinSen, kMaxSen);
    scope_sensitivity = options::kScopeSensitivity.read(prefs);
}

void LookInput::on_start() {
    if (!body.was_set()) body = engine().find_with_tag("Player");
    if (!controls) controls = player_component<ControlState>(*this);
    if (!scope) scope = player_component<ScopeAim>(*this);
    const Vec3 angles = transform().euler_angles();
    yaw = angles.y;
    pitch = std::clamp(-delta_angle(0.0f, angles.x), min_pitch, max_pitch);
}

Quat LookInput::view_rotation() const { return euler(-(pitch + pitch_recoil), yaw + yaw_recoil, 0.0f); }

void LookInput::add_recoil(float pitch_degrees, float yaw_degrees) {
    pitch_recoil += pitch_degrees;
    yaw_recoil += yaw_degrees;
}

void LookInput::on_update() {
    const float dt = time().delta_time();
    if (dt <= 0.0f) return;
    horizontal_delta = 0.0f;
    if (const ControlState* input = controls.get()) {
        // Narrower views turn slower; the player's scope factor applies on top while zoomed.
        const float zoom = scope ? scope->look_scale() * (scope->zoomed() ? scope_sensitivity : 1.0f) : 1.0f;
        const float gain = sensitivity * sen_value * zoom;
        horizontal_delta = input->look_x * gain;
        yaw = std::fmod(yaw + horizontal_delta, 360.0f);
        pitch = std::clamp(pitch + input->look_y * gain, min_pitch, max_pitch);
        if (input->look_x != 0.0f || input->look_y != 0.0f) time_last_moved = static_cast<float>(time().time());
    }
    const float back = std::min(1.0f, recoil_return * dt);
    pitch_recoil -= pitch_recoil * back;
    yaw_recoil -= yaw_recoil * back;
    // The body first: the pivot may be its child. The idle orbit is a third-person view only:
    // a flag left over from it must not keep the body from turning in first person.
    if (Object* turned = body.get(); turned != nullptr && !(idle_orbit && third_person)) {
        turned->transform().set_rotation(euler(0.0f, yaw, 0.0f));
    }
    transform().set_rotation(view_rotation());
}

}  // namespace rl
