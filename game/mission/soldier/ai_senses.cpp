// The soldier's senses: dropping a dead target, hearing gunfire, the lean point, and sight.
#include "game/mission/soldier/ai.h"
#include "platform/engine/engine.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_unit.h"
#include "platform/physics/collider.h"

namespace rl {
namespace {

constexpr float kHeardShotAge = 2.0f;   // s a shot stays audible
constexpr float kDropDeafness = 2.5f;   // s after the player drops something
constexpr float kSearchTime = 6.0f;     // s a heard or lost target is searched for
constexpr float kBehindDot = -0.45f;    // about 117 degrees off the facing

}  // namespace

// One sensing pass, cut short as soon as a step settles the matter: the first second after
// spawnTime is ignored, and losing a dead target or hearing the player ends the pass, so sight is
// tested on a later call. A player is only listened for when factionNum is not 1 or playerAttacked
// is set.
void AI::CanSeeTarget() {
    if (now() < spawnTime + 1.0f) return;
    if (drop_dead_target()) return;
    const CapsuleCollider* capsule = player_capsule();
    if ((factionNum != 1 || playerAttacked) && capsule != nullptr) {
        const Vec3 ear_target = playerObj->transform().position() + upVec * (capsule->height * 0.25f);
        const float d = distance(eye_point(), ear_target);
        if (hear_player(d)) return;
        if (huntPlayer) target_player();
        if (d < attackRangeAmt) follow_lean(d);
    }
    // A target that is neither the player nor the lean point counts only while its soldier
    // component is live, so update_sight can rely on a target being there.
    if (!target_is_player_or_lean() && !(target && target_soldier_alive())) {
        targetVisible = false;
        return;
    }
    update_sight();
}

// was_set tells a reference that once held something from one never filled, so a soldier without a
// target is not reported as having lost one.
bool AI::drop_dead_target() {
    const bool soldier_gone = TargetAIComponent.was_set() && !target_soldier_alive();
    const bool target_gone = target.was_set() && (!target || !target->active_in_hierarchy());
    if (!soldier_gone && !target_gone) return false;
    heardTarget = false;
    targetVisible = false;
    TargetAIComponent = nullptr;
    target = nullptr;
    return true;
}

// Returns true only when a fresh, unsilenced shot is picked up, and then holds heardPlayer and a 6
// s timeout. A shot fired 1.5 s ago is heard, one fired 2.5 s ago is not. A soldier busy with
// another live target does not listen.
bool AI::hear_player(float d) {
    const PlayerMover* m = mover();
    if (heardPlayer || huntPlayer || !(now() > m->drop_time + kDropDeafness) || !(d < listenRange)) return false;
    if (target && !target_is_player_or_lean()) return false;
    WeaponUnit* unit = WeaponRackComponent ? WeaponRackComponent->current_weapon() : nullptr;
    if (unit == nullptr) return false;
    WeaponUnitComponent = unit;
    if (!(now() - unit->last_shot_time < kHeardShotAge) || unit->silent_shots) return false;
    // A soldier already aiming at the lean point keeps it as its target, since target_player would
    // undo what follow_lean chose.
    if (target && target.get() == lean_point()) {
        targetEyeHeight = 0.0f;
        pursueTarget = true;
    } else {
        target_player();
    }
    heardPlayer = true;
    timeout = now() + kSearchTime;
    return true;
}

// Moves the target between the player and the lean point. At 5 m with a lean of 0.3, a soldier hit
// within 6 s aims at the lean point; once the lean drops below 0.1 or the player comes within 2 m,
// it returns to the player.
void AI::follow_lean(float d) {
    const float lean = mover()->lean_amount;
    Object* lean_object = lean_point();
    if (lean_object == nullptr) return;
    const bool recently_hit = now() < attackedTime + kSearchTime;
    if (d > 2.0f && std::abs(lean) > 0.1f && target_is_player() && (recently_hit || heardPlayer)) {
        targetEyeHeight = 0.0f;
        target = lean_object;
    }
    if ((d < 2.0f || std::abs(lean) < 0.1f) && target.get() == lean_object) target_player();
}

void AI::update_sight() {
    const Vec3 eye = eye_point();
    targetPos = target_point();
    targetDistance = distance(eye, targetPos);
    // A target at the eye itself gets a zero direction instead of a division by zero, and no ray
    // is cast for it.
    targetDirection = targetDistance > 0.00001f ? (targetPos - eye) / targetDistance : Vec3(0.0f);
    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }
    hits.clear();
    if (targetDistance > 0.00001f) hits = Physics::raycast_all(eye, targetDirection, targetDistance, searchMask);
    sightBlocked = false;
    if (player_behind()) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    const Object& seen = *target;
    // Hits on the soldier's own parts are passed over, and the first other hit decides: part of
    // the target means visible, anything else blocks. A ray with no hits leaves the target
    // visible.
    for (const PhysicsHit& hit : hits) {
        const Object& hit_object = hit.object();
        if (hit_object.is_child_of(seen)) {
            attackHit = hit;
            break;
        }
        if (hit_object.is_child_of(object())) continue;
        sight_blocked();
        return;
    }
    targetVisible = true;
    pursueTarget = target.get() == lean_point();
}

bool AI::player_behind() const {
    const PlayerMover* m = mover();
    const float t = now();
    if (huntPlayer || timeout > t || !(t > attackedTime + kSearchTime) || !target_is_player() || heardPlayer) return false;
    if (m != nullptr && m->sprinting) return false;
    // With unit vectors, a player at 120 degrees gives -0.5 and is behind, while one straight to
    // the side gives 0 and is not.
    return dot(targetDirection, myTransform->forward()) < kBehindDot;
}

// When the blocked target is another soldier whose attackTime is still ahead and who stands within
// listenRange, it is remembered as heard for 6 s although it cannot be seen.
void AI::sight_blocked() {
    sightBlocked = true;
    const AI* other = dynamic_cast<const AI*>(TargetAIComponent.get());
    if (other != nullptr && !huntPlayer && now() < other->attackTime &&
        distance(position(), other->position()) < listenRange) {
        heardTarget = true;
        timeout = now() + kSearchTime;
    }
    targetVisible = false;
}

}  // namespace rl
