#include "game/mission/look_at_player.h"

#include "platform/engine/engine.h"

namespace rl {
namespace {

constexpr float kTurnShare = 0.1f;  // of the remaining turn, per frame

}  // namespace

void look_at_player::on_start() { player = engine().find_with_tag("Player"); }

void look_at_player::on_update() {
    const Object* target = player.get();
    if (target == nullptr) return;
    Transform& own = transform();
    const Vec3 towards = target->transform().position() - own.position();
    if (dot(towards, towards) < 1e-12f) return;  // standing on the player: no way to face
    own.set_rotation(slerp(own.rotation(), look_rotation(towards, kUp), kTurnShare));
}

}  // namespace rl
