/*
 * Gives a soldier its target, takes orders to a point and turns it on the spot. The target setters
 * write the target, its behaviour and its aim height together, and target_point combines them
 * again whenever a live aim point is needed. A turn is a coroutine that takes one turn_step a
 * frame; it shares cancelRotate and turning with the code that orders and starts turns.
 */
#include "platform/kit/npc_behaviour.h"

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

namespace rl {
namespace {
constexpr float kFacedDegrees = 0.05f;  // a turn within this of its point has arrived
}  // namespace

// A capsule on the object itself wins over one further down. A capsule 2 m high gives 0.5.
float capsule_quarter_height(const Object* player) {
    if (player == nullptr) return 0.0f;
    const CapsuleCollider* capsule = player->get_component<CapsuleCollider>();
    if (capsule == nullptr) capsule = player->get_component_in_children<CapsuleCollider>(true);
    return capsule != nullptr ? capsule->height * 0.25f : 0.0f;
}

Vec3 NpcBehaviour::eye_point() const { return transform().position() + kUp * eyeHeight; }

Vec3 NpcBehaviour::target_point() const {
    const Object* t = target.get();
    if (t == nullptr) return transform().position();
    return t->transform().position() + t->transform().up() * targetEyeHeight;
}

float NpcBehaviour::player_target_height() const { return capsule_quarter_height(playerObj.get()); }

void NpcBehaviour::target_player() {
    target = playerObj;
    TargetAIComponent = nullptr;
    targetEyeHeight = player_target_height();
}

void NpcBehaviour::target_soldier(NpcBehaviour& other) {
    target = &other.object();
    TargetAIComponent = &other;
    targetEyeHeight = other.eyeHeight;
}

void NpcBehaviour::GoToPosition(Vec3 position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

void NpcBehaviour::start_rotate_towards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    // Turns start here, so with the last one over and none turning there is none to stop.
    if (turn_.running() || turning) stop_routine("RotateTowards");
    turn_ = start_routine("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

bool NpcBehaviour::turn_step(Vec3 point, float rotationSpeed) {
    const Vec3 to = point - transform().position();
    const Vec3 level(to.x, 0.0f, to.z);
    if (length(level) < 1e-4f) return false;  // straight above or below: no way to face it
    Vec3 forward = transform().forward();
    forward.y = 0.0f;
    // The soldier's pitch is flattened out first, so only the heading counts towards having
    // arrived.
    if (length(forward) > 1e-4f && angle(forward, level) < kFacedDegrees) return false;
    const Quat wanted = look_rotation(level);
    // Each frame covers a share of the angle still left: speed 5 at 0.02 s turns a tenth of it.
    // The turn therefore slows as it closes in, and needs the small arrival angle to end.
    transform().set_rotation(slerp(transform().rotation(), wanted, rotationSpeed * time().delta_time()));
    // Keeps the yaw alone, so a soldier that was tilted stands upright after the step.
    transform().set_euler_angles({0.0f, transform().euler_angles().y, 0.0f});
    return true;
}

Routine NpcBehaviour::RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const double start = time().time();
    while (time().time() < start + turnTimer && !cancelRotate) {
        turning = true;
        // A target with a soldier's behaviour counts only while that behaviour still exists; one
        // without needs just the object. Failing that, the turn goes to the fixed position.
        const bool live_target = attacking && target && (!TargetAIComponent.was_set() || TargetAIComponent);
        lastVisibleTargetPosition = live_target ? target_point() : position;
        if (!turn_step(lastVisibleTargetPosition, rotationSpeed)) break;
        co_await next_frame();
    }
    // Cleared on the way out, or the order that ended this turn would also end the next one.
    cancelRotate = false;
    turning = false;
}

}  // namespace rl
