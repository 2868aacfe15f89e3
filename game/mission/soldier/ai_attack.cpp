// The soldier's attack: taunts, pursuit, turning on the spot and the shot.
#include <algorithm>
#include <cmath>

#include "game/mission/soldier/ai.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/kit/npc_weapon.h"
#include "platform/nav/nav_agent.h"

namespace rl {
namespace {

// Fights one target in a loop: each step drops a dead or distant target, taunts, refreshes the aim
// point and tests the sight, then searches, gives up, or closes in, turns and shoots. The idle
// routines wait for AttackTarget, so its return hands the soldier back to his watch or patrol.
// attackFinished is the lock between shooting and moving: Shoot clears it, and until it is set
// again searches and travel orders do nothing.
constexpr float kAttackStep = 0.3f;     // s between attack steps
constexpr float kSearchTime = 6.0f;     // s a lost target is searched for
constexpr float kAfterShot = 2.0f;      // s a soldier counts as attacking after a shot
constexpr float kEngageTurnSpeed = 20.0f;
constexpr float kTurnTime = 2.0f;       // s

}  // namespace

Routine AI::AttackTarget() {
    const RoutineMark mark(attack_mark_, "AttackTarget");
    // The wait is a full second, not the rest of the first one: an attack begun 0.4 s after
    // loading goes on at 1.4 s.
    if (time().time_since_level_load() < 1.0) co_await wait_seconds(1.0f);
    for (;;) {
        if (!target || (TargetAIComponent.was_set() && !target_soldier_alive() && !huntPlayer)) {
            timeout = 0.0f;
            TargetAIComponent = nullptr;
            // What was heard has to be forgotten here, as prepare_engage starts an attack on
            // hearing alone and would come straight back.
            heardPlayer = heardTarget = damaged = false;
            co_return;
        }
        taunt();
        const float d = distance(position(), target->transform().position());
        if (!huntPlayer) {
            if (heardPlayer && target_is_player_or_lean()) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(lastVisibleTargetPosition);
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(lastVisibleTargetPosition);
            }
            if (d > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                co_return;
            }
        } else if (playerObj) {
            InitializeAnim();
            target = playerObj;
            speedAmt = runSpeed;
            TravelToPoint(playerObj->transform().position());
        }
        Object* lean = lean_point();
        // Turning and the aim angle both work from this point, so it is refreshed before
        // engage_visible runs.
        lastVisibleTargetPosition = pursueTarget && lean != nullptr ? lean->transform().position() : target_point();
        CanSeeTarget();
        if (!targetVisible) {
            if (give_up_if_lost()) co_return;
        } else if (engage_visible(d)) {
            co_await start_routine("Shoot", Shoot());
        }
        if (animInit) co_await next_frame();
        else co_await wait_seconds(kAttackStep);
    }
}

// The alert line comes first and ignores delay and chance; random taunts are held back until it
// has played, so the two do not start together. After tauntDelay the chance is rolled once per
// attack step, so 0.5 takes two rolls on average.
void AI::taunt() {
    const float t = now();
    if (t > lastTauntTime + tauntDelay && random().value() < tauntChance) {
        const bool alert_due = !alertTaunt && !alertSnds.empty();
        if (!alert_due && !tauntSnds.empty()) {
            play_voice(tauntSnds[static_cast<std::size_t>(random().range(0, static_cast<int>(tauntSnds.size())))], tauntVol);
            lastTauntTime = t;
        }
    }
    if (!alertTaunt && !alertSnds.empty()) {
        play_voice(alertSnds[static_cast<std::size_t>(random().range(0, static_cast<int>(alertSnds.size())))], alertVol);
        alertTaunt = true;
        lastTauntTime = t;
    }
}

bool AI::give_up_if_lost() {
    if (huntPlayer || !attackFinished) return false;
    // Each step that sees the target moves the deadline to 6 s ahead: last seen at 10 s, he gives
    // up at the first step from 16 s on. Resetting alertTaunt lets the next target be met with an
    // alert line again.
    if (timeout <= now()) {
        heardPlayer = heardTarget = false;
        alertTaunt = false;
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        stop_agent();
        target = nullptr;
        return true;
    }
    InitializeAnim();
    speedAmt = runSpeed;
    SetSpeed(runSpeed);
    SearchTarget(lastVisibleTargetPosition);
    return false;
}

// Returns true when a shot is due now.
bool AI::engage_visible(float d) {
    timeout = now() + kSearchTime;
    if (d <= shootRange) {
        // One turn runs at a time; a second would fight it over the same facing and flags.
        if (!turning) start_rotate_towards(lastVisibleTargetPosition, kEngageTurnSpeed, kTurnTime, true);
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        if (NavAgent* a = agent.get()) a->set_speed(0.0f);
    } else if (!huntPlayer) {
        SearchTarget(lastVisibleTargetPosition);
    }
    InitializeAnim();
    // Run speed is left behind for the next travel order, although the agent was just halted when
    // in range.
    speedAmt = runSpeed;
    // A shot needs the target nearer than shootRange, the facing within shootAngle and the
    // previous shot over; during a shot he is only kept still.
    if (d < shootRange && aim_angle() < shootAngle) {
        if (attackFinished) return true;
        speedAmt = 0.0f;
        SetSpeed(0.0f);
        stop_agent();
    }
    return false;
}

// Degrees between the facing and the level direction to the aim point; height does not count.
float AI::aim_angle() const {
    const Vec3 forward = myTransform->forward();
    Vec3 to_aim = lastVisibleTargetPosition - eye_point();
    to_aim.y = 0.0f;
    // Dividing the dot product by both lengths gives the cosine. Facing (0, 0, 1) with the aim
    // point 1 m aside and 20 m ahead gives 20 / 20.02, about 2.9 degrees, just inside a shootAngle
    // of 3.
    const double root = std::sqrt(static_cast<double>(dot(forward, forward)) * dot(to_aim, to_aim));
    // An aim point level with or straight above the eye leaves no direction; 0 counts as aimed and
    // avoids dividing by zero.
    if (root < 1e-15) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos gives no number.
    const double cosine = std::clamp(static_cast<double>(dot(forward, to_aim)) / root, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 57.29578);
}

// The argument is not used: the run goes to where the target is now. Callers pass the last
// seen place, as the target itself may have just been dropped by the sight test.
void AI::SearchTarget(Vec3 position) {
    (void)position;
    if (!attackFinished) return;
    if (!target_is_player_or_lean() && !target_soldier_alive()) {
        damaged = false;
        // A zero timeout has already run out, so give_up_if_lost ends the search at its next
        // check.
        timeout = 0.0f;
        return;
    }
    if (huntPlayer || !target) return;
    speedAmt = runSpeed;
    TravelToPoint(target->transform().position());
}

Routine AI::Shoot() {
    isenemyfound = true;
    if (!IsAllowToAttack) co_return;
    speedAmt = 0.0f;
    // Cleared before SetSpeed, which would otherwise be free to put the animation back to state 0.
    attackFinished = false;
    SetSpeed(0.0f);
    stop_agent();
    set_anim_state(3);
    if (Animator* animator = AnimatorComponent.get()) animator->set_trigger("Attack");
    co_await wait_seconds(delayShootTime);
    // The permission may be withdrawn during the aim (the player died): the shot is then held.
    if (IsAllowToAttack) fire_weapon();
    if (cancelAttackTaunt) {
        if (AudioSource* voice = vocalFx.get()) voice->stop();
    }
    // The idle routines hold their movement until this time, so he does not walk off right after
    // firing.
    attackTime = now() + kAfterShot;
    // With delayShootTime 0.35 and shotDuration 0 this waits 0.35 to 1.1 s, so a whole shot takes
    // 0.7 to 1.45 s. A held shot waits just as long.
    co_await wait_seconds(delayShootTime + random().range(shotDuration, shotDuration + 0.75f));
    attackFinished = true;
    set_anim_state(0);
}

void AI::fire_weapon() {
    NpcWeapon* weapon = NpcWeaponComponent.get();
    if (weapon == nullptr) return;
    const float t = now();
    if (weapon->reloading) {
        weapon->shooting = false;
    } else if (weapon->shooting) {
        // A call either clears this flag or fires, never both; clearing needs more than fire_rate
        // since the last shot.
        if (t - weapon->last_shot_time > weapon->fire_rate) weapon->shooting = false;
    } else {
        // Noted before firing, so that a change of target caused by the hit cannot spoil the
        // count.
        const bool at_player = target_is_player_or_lean();
        const auto shot = weapon->fire_one_shot();
        weapon->last_shot_time = t;
        weapon->shooting = true;
        weapon->done_shooting = false;
        if (shot && at_player) {
            ++shots_at_player_;
            if (shot->damaged && shot->hit_object != nullptr && playerObj && shot->hit_object->is_child_of(*playerObj)) {
                ++hits_on_player_;
            }
        }
    }
}

Routine AI::RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float start = now();
    SetSpeed(0.0f);
    stop_agent();
    // Ends when the time is up, the turn is cancelled or turn_step reports nothing left to turn.
    while (now() < start + turnTimer && !cancelRotate) {
        turning = true;
        Object* lean = lean_point();
        if (pursueTarget && lean != nullptr) {
            position = lean->transform().position();
        } else if (attacking && target && (target_is_player() || target_soldier_alive())) {
            lastVisibleTargetPosition = target_point();
        } else {
            lastVisibleTargetPosition = position;
        }
        if (!turn_step(lastVisibleTargetPosition, rotationSpeed)) break;
        co_await next_frame();
    }
    // Reset on the way out, or the next turn would end before its first step.
    cancelRotate = false;
    turning = false;
}

}  // namespace rl
