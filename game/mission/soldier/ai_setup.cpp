// The soldier's set-up: references, sound sources, registration and the wait for the mesh.
#include "game/mission/camera_control.h"
#include "game/mission/soldier/ai.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/kit/character_health.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/npc_weapon.h"
#include "platform/kit/player_mover.h"
#include "platform/kit/waypoint_path.h"
#include "platform/kit/weapon_rack.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

namespace rl {
namespace {

constexpr const char* kNoNavMesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to navmesh.";

}  // namespace

// The strings are the names the fields are looked up by, so each has to stay paired with its own
// member. reflect_base adds the inherited fields before the soldier's own.
void AI::reflect(Reflect<AI>& r) {
    reflect_base(r);
    r.field("objectWithAnims", &AI::objectWithAnims)
        .field("randomSpawnChance", &AI::randomSpawnChance)
        .field("runSpeed", &AI::runSpeed)
        .field("walkSpeed", &AI::walkSpeed)
        .field("idleYaw", &AI::idleYaw)
        .field("movingYaw", &AI::movingYaw)
        .field("patrolOnce", &AI::patrolOnce)
        .field("walkOnPatrol", &AI::walkOnPatrol)
        .field("waypointGroup", &AI::waypointGroup)
        .field("firstWaypoint", &AI::firstWaypoint)
        .field("standWatch", &AI::standWatch)
        .field("followOnUse", &AI::followOnUse)
        .field("vocalVol", &AI::vocalVol)
        .field("footStepVol", &AI::footStepVol)
        .field("stayFx1", &AI::stayFx1)
        .field("stayFx2", &AI::stayFx2)
        .field("followFx1", &AI::followFx1)
        .field("followFx2", &AI::followFx2)
        .field("jokeFx", &AI::jokeFx)
        .field("jokeFx2", &AI::jokeFx2)
        .field("jokeActivate", &AI::jokeActivate)
        .field("tauntSnds", &AI::tauntSnds)
        .field("alertSnds", &AI::alertSnds)
        .field("cancelAttackTaunt", &AI::cancelAttackTaunt)
        .field("tauntDelay", &AI::tauntDelay)
        .field("tauntChance", &AI::tauntChance)
        .field("tauntVol", &AI::tauntVol)
        .field("alertVol", &AI::alertVol)
        .field("footSteps", &AI::footSteps)
        .field("walkStepTime", &AI::walkStepTime)
        .field("runStepTime", &AI::runStepTime)
        .field("shootRange", &AI::shootRange)
        .field("listenRange", &AI::listenRange)
        .field("shotDuration", &AI::shotDuration)
        .field("shootAngle", &AI::shootAngle)
        .field("delayShootTime", &AI::delayShootTime)
        .field("drawDebugGizmos", &AI::drawDebugGizmos)
        .field("IsAllowToAttack", &AI::IsAllowToAttack)
        .field("isenemyfound", &AI::isenemyfound)
        .method("ChangeFaction", &AI::ChangeFaction);
}

// ---- small helpers ----

float AI::now() const { return static_cast<float>(time().time()); }
PlayerMover* AI::mover() const { return MoverComponent.get(); }

// Null when either the mover or the player object is gone. CanSeeTarget then leaves out hearing
// and leaning, which also keeps hear_player and follow_lean from using a missing mover.
CapsuleCollider* AI::player_capsule() const {
    const PlayerMover* m = mover();
    return m != nullptr && playerObj ? m->capsule() : nullptr;
}

Object* AI::lean_point() const {
    const PlayerMover* m = mover();
    return m != nullptr ? m->lean_object.get() : nullptr;
}

bool AI::target_is_player() const { return target && target.get() == playerObj.get(); }

// The target is tested first because an unset target and a missing lean point are both null and
// would otherwise compare as equal.
bool AI::target_is_player_or_lean() const {
    return target && (target.get() == playerObj.get() || target.get() == lean_point());
}

// Alive here means that the component exists and is active and enabled; health is not looked at.
bool AI::target_soldier_alive() const {
    const NpcBehaviour* other = TargetAIComponent.get();
    return other != nullptr && other->is_active_and_enabled();
}

Vec3 AI::position() const { return transform().position(); }

void AI::stop_agent() {
    if (NavAgent* a = agent.get()) a->set_stopped(true);
}

void AI::set_anim_state(int state) {
    if (Animator* animator = AnimatorComponent.get()) animator->set_integer("AnimState", state);
}

// animInit is true only after the first call and false after every later one, while
// animInitialized stays true once set.
void AI::InitializeAnim() {
    if (!animInitialized) {
        animInit = true;
        animInitialized = true;
    } else {
        animInit = false;
    }
}

// ---- set-up ----

void AI::on_enable() {
    // Everything from here to the spawn routine runs at each enabling, so the steps either
    // overwrite old state or guard against being done twice.
    myTransform = &transform();
    upVec = kUp;
    startPosition = position();
    timeout = 0.0f;
    // Far enough back that the soldier does not count as just hit: with the 6 s search time added,
    // -16 gives -10, which is already past when the clock reads 0.
    attackedTime = -16.0f;
    // A soldier re-enabled after its routines were cut off mid-shot or mid-turn starts clean.
    attackFinished = true;
    turning = false;
    if (!jokeFx.empty()) {
        // The start value lies two clip lengths below zero, so a 3 s clip gives -6. Without a clip
        // the field keeps its value.
        if (const auto clip = engine().system<AudioSystem>().clip(jokeFx)) jokePlaying = -2.0f * clip->length();
    }
    collisionState = false;
    add_sound_sources();
    searchMask = kSearchMask;
    // Falling back to the soldier's own object also tells SpawnNPC that there is no separate model
    // to turn, and UpdateModelYaw is then not started.
    if (!objectWithAnims) objectWithAnims = &object();
    AnimatorComponent = objectWithAnims->get_component<Animator>();
    find_player();
    NpcWeaponComponent = get_component<NpcWeapon>();
    CharacterHealthComponent = get_component<CharacterHealth>();
    // Emptied first, or a second enabling would list the same colliders twice.
    colliders.clear();
    for (Collider* c : object().get_components_in_children<Collider>(true)) colliders.emplace_back(c);
    attackRangeAmt = attackRange;
    set_anim_state(0);
    // Routines still running are stopped before the spawn routine starts, so enabling the soldier
    // again before it is marked as spawned cannot leave two of them side by side.
    if (!spawned) {
        stop_all_routines();
        start_routine("SpawnNPC", SpawnNPC());
    }
}

// Both sources share one set-up and differ only in volume. The volumes are read when the sources
// are made, so a later change to footStepVol or vocalVol does not reach them through this method.
void AI::add_sound_sources() {
    if (footstepsFx && vocalFx) return;  // re-enabled: the sources made the first time stay
    const auto make = [this](float volume) {
        AudioSource& s = object().add_component<AudioSource>();
        s.spatial_blend = 1.0f;
        s.volume = volume;
        s.pitch = 1.0f;
        s.doppler_level = 0.0f;
        s.max_distance = 10.0f;
        s.rolloff = 1;  // linear
        s.play_on_awake = false;
        return &s;
    };
    footstepsFx = make(footStepVol);
    vocalFx = make(vocalVol);
}

// The player is reached through the camera: the object tagged "MainCamera" carries a
// CameraControl, which names the player and the weapon object. If that chain breaks, playerObj
// keeps what it held, and the transform and mover are still derived from it, or cleared when it is
// null.
void AI::find_player() {
    const Object* camera = engine().find_with_tag("MainCamera");
    const CameraControl* control = camera != nullptr ? camera->get_component<CameraControl>() : nullptr;
    if (control != nullptr) {
        playerObj = control->playerObj;
        // The rack is searched for below the weapon object. When there is no weapon object the
        // earlier rack reference stays.
        if (const Object* weapon = control->weaponObj.get()) {
            WeaponRackComponent = weapon->get_component_in_children<WeaponRack>(true);
        }
    }
    Object* player = playerObj.get();
    playerTransform = player != nullptr ? &player->transform() : nullptr;
    MoverComponent = player != nullptr ? player->get_component<PlayerMover>() : nullptr;
}

// Joins the soldier to the manager, reads the player again, and then decides whether this soldier
// stays in the mission at all.
void AI::on_start() {
    if (Object* manager = engine().find("NPC Manager")) {
        NPCMgrObj = manager;
        NpcDirectoryComponent = manager->get_component<NpcDirectory>();
        if (NpcDirectory* directory = NpcDirectoryComponent.get()) directory->register_npc(*this);
    }
    const Object* camera = engine().find_with_tag("MainCamera");
    if (const CameraControl* control = camera != nullptr ? camera->get_component<CameraControl>() : nullptr) {
        playerObj = control->playerObj;
    }
    // An agent on the soldier itself takes precedence, but a missing one does not wipe out a
    // reference that is already set.
    if (NavAgent* own = get_component<NavAgent>()) agent = own;
    // With randomSpawnChance at 0.7, a draw of 0.8 removes the soldier and a draw of 0.5 keeps it.
    // Without an "NPC Manager" object no draw is made and the soldier stays. The return skips the
    // clips, which a removed soldier does not need.
    if (NPCMgrObj && random().value() > randomSpawnChance) {
        engine().destroy(object());
        return;
    }
    load_voice_clips();
}

// Asks for each clip once ahead of time and ignores the result, so that the first shout in play
// need not wait for a load.
void AI::load_voice_clips() {
    AudioSystem& audio = engine().system<AudioSystem>();
    for (const std::string* clip : {&stayFx1, &stayFx2, &followFx1, &followFx2, &jokeFx, &jokeFx2})
        audio.clip(*clip);  // remembered by the audio system, loaded or not
    for (const auto* list : {&tauntSnds, &alertSnds})
        for (const std::string& clip : *list) audio.clip(clip);
}

// A routine that gives control back at each co_await and goes on later, so on_start can usually
// fill in the agent during the first 0.1 s. Without an agent, or without a mesh under it, the
// soldier logs a warning and ends here: no footsteps, patrol or watch are started.
Routine AI::SpawnNPC() {
    co_await wait_seconds(0.1f);
    NavAgent* a = agent.get();
    if (a == nullptr) {
        agent = get_component<NavAgent>();
        a = agent.get();
    }
    if (a == nullptr) {
        log::warning(kNoNavMesh);
        co_return;
    }
    a->set_enabled(false);
    a->set_enabled(true);
    a->set_speed(runSpeed);
    a->set_acceleration(60.0f);
    // An agent that is not on the mesh straight away gets one more frame before the soldier gives
    // up.
    if (!a->is_on_nav_mesh()) {
        co_await next_frame();
        if (!a->is_on_nav_mesh()) {
            log::warning(kNoNavMesh);
            co_return;
        }
    }
    // Starts the one-second delay in CanSeeTarget, so it is set only once the soldier is sure to
    // stand on the mesh.
    spawnTime = now();
    start_routine("PlayFootSteps", PlayFootSteps());
    // Only a model on a separate object needs its own yaw routine.
    if (objectWithAnims.get() != &object()) start_routine("UpdateModelYaw", UpdateModelYaw());
    if (huntPlayer) {
        start_hunting();
        co_return;
    }
    start_idle();
}

// Sends the soldier after the player from the start, with no patrol or watch. target_player runs
// before target_point is read, so that the remembered position belongs to the new target. Travel
// begins only if there is a player object.
void AI::start_hunting() {
    factionNum = 2;
    attackRange = 2048.0f;  // only the idle routines copy it into the sight range; a hunter never runs them
    target_player();
    lastVisibleTargetPosition = target_point();
    start_routine("AttackTarget", AttackTarget());
    speedAmt = runSpeed;
    if (playerObj) TravelToPoint(playerObj->transform().position());
}

// Picks patrol or standing watch. firstWaypoint counts from 1, so 1 asks the group for index 0. A
// soldier set to stand watch, without a group or without that waypoint, stays at the position it
// had when enabled.
void AI::start_idle() {
    Object* first = waypointGroup ? waypointGroup->waypoint(firstWaypoint - 1) : nullptr;
    if (!standWatch && first != nullptr) {
        curWayPoint = first;
        speedAmt = runSpeed;
        // The first waypoint replaces the enabling position as the soldier's start position.
        startPosition = first->transform().position();
        TravelToPoint(startPosition);
        start_routine("Patrol", Patrol());
        return;
    }
    TravelToPoint(startPosition);
    start_routine("StandWatch", StandWatch());
}

}  // namespace rl
