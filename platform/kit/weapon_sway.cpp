#include "platform/kit/weapon_sway.h"

#include <algorithm>

#include "platform/kit/control_state.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/weapon_rack.h"

namespace rl {

void WeaponSway::on_start() {
    rest_position = transform().local_position();
    if (!scope) scope = player_component<ScopeAim>(*this);
}

void WeaponSway::on_update() {
    const float dt = time().delta_time();
    if (dt <= 0.0f) return;
    const ScopeAim* aim = scope.get();
    const float side = aim != nullptr ? aim->side_sway * side_scale : 0.0f;
    const float raise = aim != nullptr ? aim->raise - aim->landing_dip : 0.0f;
    const float t = follow_speed * dt;
    local_side = lerp(local_side, side, t);
    local_raise = lerp(local_raise, raise, t);
    // Across the view (x, y) the weapon object and what it holds are widened with the player's
    // field of view; along it (z) nothing changes.
    const float across = aim != nullptr ? aim->view_model_scale() : 1.0f;
    const Vec3 widen(across, across, 1.0f);
    transform().set_local_scale(widen);
    transform().set_local_position((rest_position + Vec3(local_side, local_raise, 0.0f) + handling()) * widen);
}

Vec3 WeaponSway::handling() const {
    const WeaponRack* rack = get_component<WeaponRack>();
    const WeaponUnit* weapon = rack != nullptr ? rack->current_weapon() : nullptr;
    if (weapon == nullptr) return Vec3(0.0f);
    const float now = static_cast<float>(time().time());
    Vec3 offset(0.0f);
    const float since_shot = now - weapon->last_shot_time;
    if (since_shot >= 0.0f && since_shot < recoil_seconds) {
        const float k = 1.0f - since_shot / recoil_seconds;
        offset += Vec3(0.0f, 0.2f * recoil_kick, -recoil_kick) * (k * k);
    }
    if (weapon->reloading) {
        const float left = weapon->reload_done_time - now;
        const float done = weapon->reload_time - left;
        const float down = std::clamp(std::min(done, left) / std::max(reload_ease, 1e-3f), 0.0f, 1.0f);
        // Lowered and drawn in a little towards the chest, as the bolt is worked and the clip pressed in.
        offset += Vec3(-0.03f, -reload_dip, -0.04f) * (down * down * (3.0f - 2.0f * down));
    }
    return offset;
}

}  // namespace rl
