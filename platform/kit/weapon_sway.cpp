#include "platform/kit/weapon_sway.h"

#include "platform/kit/control_state.h"
#include "platform/kit/scope_aim.h"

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
    transform().set_local_position(rest_position + Vec3(local_side, local_raise, 0.0f));
}

}  // namespace rl
