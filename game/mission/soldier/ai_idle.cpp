// The soldier's idle routines (standing watch, patrolling, following), movement orders,
// footsteps, the model's yaw and the use command of a friendly soldier.
#include "game/mission/soldier/ai.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/waypoint_path.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

namespace rl {
namespace {

// Runs the soldier's duties between fights. Each step of StandWatch or Patrol makes the engage
// check, then either waits for a whole AttackTarget or looks for a target, and moves him only once
// the hold after a shot is over. One routine hands over to another by starting it and returning.
// Travel orders go through SetSpeed, whose stepInterval tells the footstep and yaw routines
// whether he is moving. A use command changes followPlayer and startPosition, which the next step
// acts on.
constexpr float kIdleStep = 0.3f;        // s between idle steps
constexpr float kHitRangeTime = 6.0f;    // s the sight range stays widened after a hit
constexpr float kHitRangeFactor = 6.0f;
constexpr float kWalkAgainAfter = 2.0f;  // s a follower runs after starting to
constexpr float kCommandGap = 0.5f;      // s between accepted use commands, and between rapid ones

}  // namespace

// ---- the engage check both idle routines start with ----

bool AI::prepare_engage() {
    // With attackRange 20, a hit at 10 s widens the range to 120 until 16 s.
    attackRangeAmt = now() < attackedTime + kHitRangeTime ? kHitRangeFactor * attackRange : attackRange;
    CapsuleCollider* capsule = player_capsule();
    // Done once, at the first step that finds an active player with a capsule; collisionState
    // keeps it from being repeated.
    if (playerObj && playerObj->active_in_hierarchy() && !collisionState && capsule != nullptr) {
        for (const Ref<Collider>& c : colliders) {
            if (c) Physics::ignore_collision(*c, *capsule);
        }
        collisionState = true;
    }
    CanSeeTarget();
    // Hearing is enough without a target in sight; if there is no target at all, AttackTarget
    // clears the flags and returns.
    return (target && targetVisible) || heardPlayer || heardTarget;
}

void AI::pick_target() {
    if (NpcDirectory* directory = NpcDirectoryComponent.get()) {
        // Searches with the range prepare_engage has just set, so that check must come first in
        // the step.
        directory->find_closest_target(object(), *this, position(), attackRangeAmt, factionNum);
    }
}

// ---- orders ----

void AI::stop_order() {
    speedAmt = 0.0f;
    stop_agent();
    SetSpeed(0.0f);
    // The standing state waits until the attack hold is over, so the shot's animation is not cut
    // off.
    if (attackFinished && now() > attackTime) set_anim_state(0);
}

void AI::follow_order(bool initialize_anim) {
    if (!playerObj) return;
    const Vec3 player = playerObj->transform().position();
    const float d = distance(position(), player);
    if (d <= pickNextDestDist) {
        stop_order();
        return;
    }
    // With pickNextDestDist 2.5 he runs beyond 5 m and stops at 2.5 m. In between he keeps his
    // speed until 2 s after the last step that found him beyond 5 m, then walks, so he does not
    // flicker between the two gaits.
    if (followPlayer && d > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now();
    } else if (now() > lastRunTime + kWalkAgainAfter) {
        speedAmt = walkSpeed;
    }
    if (initialize_anim) InitializeAnim();
    TravelToPoint(player);
}

void AI::TravelToPoint(Vec3 position) {
    if (!attackFinished) return;
    NavAgent* a = agent.get();
    if (a == nullptr) return;
    // The destination goes in before SetSpeed, which asks the agent for a path and picks the
    // standing state without one.
    a->set_destination(position);
    a->set_stopped(false);
    a->set_speed(speedAmt);
    SetSpeed(speedAmt);
}

// Sets only animation and footsteps; the agent's own speed is set by the callers. A speed equal to
// walkSpeed counts as walking, so with walkSpeed 1, 6 runs and 1 walks.
void AI::SetSpeed(float speed) {
    const NavAgent* a = agent.get();
    const bool has_path = a != nullptr && a->has_path();
    if (speed > walkSpeed && has_path) {
        set_anim_state(2);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && has_path) {
        set_anim_state(1);
        stepInterval = walkStepTime;
    } else {
        if (attackFinished && now() > attackTime) set_anim_state(0);
        stepInterval = -1.0f;
    }
}

// ---- StandWatch ----

Routine AI::StandWatch() {
    const RoutineMark mark(idle_routine_, "StandWatch");
    for (;;) {
        if (huntPlayer) {
            start_routine("SpawnNPC", SpawnNPC());
            co_return;
        }
        if (prepare_engage()) {
            // Waiting here keeps the watch from giving movement orders during the fight.
            co_await start_routine("AttackTarget", AttackTarget());
        } else {
            pick_target();
        }
        if (now() > attackTime) guard_step();
        if (animInit) co_await next_frame();
        else co_await wait_seconds(kIdleStep);
    }
}

// startPosition is the post: he walks back to it after straying and runs there when ordered. An
// ordered move goes before following.
void AI::guard_step() {
    if (followPlayer && !orderedMove) {
        follow_order(true);
        return;
    }
    if (distance(position(), startPosition) > pickNextDestDist) {
        speedAmt = orderedMove ? runSpeed : walkSpeed;
        InitializeAnim();
        TravelToPoint(startPosition);
    } else {
        stop_order();
    }
}

// ---- Patrol ----

Routine AI::Patrol() {
    const RoutineMark mark(idle_routine_, "Patrol");
    for (;;) {
        if (huntPlayer) {
            start_routine("SpawnNPC", SpawnNPC());
            co_return;
        }
        if (!curWayPoint || !waypointGroup) {
            start_routine("StandWatch", StandWatch());
            co_return;
        }
        const Vec3 w = curWayPoint->transform().position();
        const float d = distance(position(), w);
        const int i = waypointGroup->index_of(curWayPoint.get());
        const int n = waypointGroup->count();
        // The end of a one-time patrol, index 3 of 4 points, or the only point of a path becomes
        // his post.
        if (d < pickNextDestDist && ((patrolOnce && i == n - 1) || n == 1)) {
            become_guard(w);
            co_return;
        }
        if (!(patrolOnce && i == n - 1) && d < pickNextDestDist) {
            // w still holds the point just reached, so this step's order goes there and the new
            // point is used from the next step on.
            curWayPoint = PickNextWaypoint(curWayPoint.get(), i);
            if (spawned) walkOnPatrol = true;
        }
        bool attacked = false;
        if (prepare_engage()) {
            co_await start_routine("AttackTarget", AttackTarget());
            attacked = true;  // the step after an attack only waits
        } else {
            pick_target();
        }
        // False means StandWatch has been started in its place, so this routine must end or both
        // would give orders.
        if (!attacked && now() > attackTime && !patrol_step(w)) co_return;
        co_await wait_seconds(kIdleStep);
    }
}

bool AI::patrol_step(Vec3 waypoint) {
    // With neither flag or both set he patrols; with followPlayer alone he follows; with
    // orderedMove alone he runs to startPosition and stands guard there.
    if (orderedMove == followPlayer) {
        speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
        TravelToPoint(waypoint);
    } else if (followPlayer) {
        follow_order(false);
    } else if (distance(position(), startPosition) <= pickNextDestDist) {
        stop_order();
        start_routine("StandWatch", StandWatch());
        return false;
    } else {
        speedAmt = runSpeed;
        TravelToPoint(startPosition);
    }
    return true;
}

void AI::become_guard(Vec3 post) {
    // Set before the watch starts, since guard_step would otherwise send him back to the old post.
    startPosition = post;
    speedAmt = 0.0f;
    start_routine("StandWatch", StandWatch());
}

// On 4 points the order is 0, 1, 2, 3, 2, 1, 0, 1: the direction flips at either end, and the end
// point is not repeated. Needs at least two points, as a single one would give index -1; Patrol
// turns such a path into a guard post first.
Object* AI::PickNextWaypoint(Object* currentWaypoint, int curWaypointNumber) {
    (void)currentWaypoint;
    const int n = waypointGroup ? waypointGroup->count() : 0;
    const int i = curWaypointNumber;
    int next = 0;
    if (countBackwards) {
        if (i > 0) {
            next = i - 1;
        } else {
            next = 1;
            countBackwards = false;
        }
    } else if (i < n - 1) {
        next = i + 1;
    } else {
        next = i - 1;
        countBackwards = true;
    }
    return waypointGroup ? waypointGroup->waypoint(next) : nullptr;
}

// ---- footsteps and the model's yaw ----

Routine AI::PlayFootSteps() {
    for (;;) {
        if (!footSteps.empty() && stepInterval > 0.0f) {
            if (AudioSource* source = footstepsFx.get()) {
                source->pitch = 1.0f;
                source->volume = footStepVol;
                const std::string& name = footSteps[static_cast<std::size_t>(random().range(0, static_cast<int>(footSteps.size())))];
                source->set_clip(engine().system<AudioSystem>().clip(name));
                source->play();
                ++footsteps_played_;
            }
        }
        // While standing it looks every frame, so the first step sounds as soon as he moves; a
        // change of pace takes effect after the current wait.
        if (stepInterval > 0.0f) co_await wait_seconds(stepInterval);
        else co_await next_frame();
    }
}

Routine AI::UpdateModelYaw() {
    for (;;) {
        // A step time of 0 silences the footsteps and also counts as standing here.
        const float wanted = stepInterval > 0.0f ? movingYaw : idleYaw;
        // Turns at 180 degrees a second, so a change of 45 degrees takes a quarter of a second.
        yawAmt = move_towards(yawAmt, wanted, 180.0f * time().delta_time());
        if (Object* model = objectWithAnims.get()) model->transform().set_local_rotation(angle_axis(yawAmt, kUp));
        co_await next_frame();
    }
}

// ---- commands to a friendly soldier ----

void AI::CommandNPC() {
    if (factionNum == 1 && followOnUse && now() > commandedTime + kCommandGap) {
        // A cancel left over from before would end the turn towards the player at once.
        cancelRotate = false;
        orderedMove = false;
        commandedTime = now();
        if (attackFinished && !turning && playerObj) {
            start_rotate_towards(playerObj->transform().position(), 10.0f, 2.0f, false);
        }
        if (followPlayer) {
            reply(stayFx1, stayFx2);
            // He stays where he is now; with the old post left in place, guard_step would walk him
            // back to it.
            startPosition = position();
            followPlayer = false;
        } else {
            reply(followFx1, followFx2);
            followPlayer = true;
        }
    }
    // Outside the test above, so commands refused for coming too fast still count towards the
    // joke.
    count_joke();
}

void AI::reply(const std::string& first, const std::string& second) {
    if ((first.empty() && second.empty()) || joke_playing()) return;
    // When just one of the two lines is set, about half the replies are silent, as play_voice
    // skips an empty name.
    play_voice(random().value() > 0.5f ? first : second, vocalVol);
}

void AI::play_voice(const std::string& clip, float volume) {
    AudioSource* voice = vocalFx.get();
    if (voice == nullptr || clip.empty()) return;
    voice->volume = volume;
    voice->pitch = random().range(0.94f, 1.0f);
    voice->spatial_blend = 1.0f;
    if (auto loaded = engine().system<AudioSystem>().clip(clip)) voice->play_one_shot(loaded);
}

bool AI::joke_playing() const {
    if (jokeFx.empty()) return false;
    const auto clip = engine().system<AudioSystem>().clip(jokeFx);
    return clip != nullptr && now() <= jokePlaying + clip->length();
}

// Commands count while each comes less than 0.5 s after the last counted one. A slower one resets
// the count and is not counted itself. With jokeActivate 33 the joke comes on the 34th.
void AI::count_joke() {
    if (jokeFx.empty() || factionNum != 1 || !followOnUse) return;
    if (jokeCount == 0) talkedTime = now();
    if (now() >= talkedTime + kCommandGap) {
        jokeCount = 0;
        return;
    }
    talkedTime = now();
    ++jokeCount;
    if (jokeCount > jokeActivate) {
        const std::string& clip = jokeFx2.empty() || random().value() > 0.5f ? jokeFx : jokeFx2;
        play_voice(clip, vocalVol);
        jokePlaying = now();
        jokeCount = 0;
    }
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    // Drops a target chosen for the old faction; pick_target then searches with the new number.
    target = nullptr;
}

}  // namespace rl
