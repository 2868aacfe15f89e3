#pragma once
// The enemy soldier's behaviour. The shooter kit's part of it (faction, target, the reaction to
// hits, orders) comes from NpcBehaviour; here the soldier's own set-up, senses, idle routines
// (standing watch, patrolling, following), movement orders, footsteps and the attack.
// Split by aspect: ai_setup.cpp, ai_senses.cpp, ai_idle.cpp, ai_attack.cpp.
#include <string>
#include <vector>

#include "game/mission/game_manager.h"
#include "platform/engine/reflect.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/physics/physics_system.h"

namespace rl {

class Animator;
class AudioSource;
class Collider;
class CapsuleCollider;
class PlayerMover;
class WaypointPath;
class WeaponRack;
class WeaponUnit;

class AI : public NpcBehaviour {
public:
    // ---- references, found at set-up ----
    Transform* playerTransform = nullptr;
    Ref<Object> NPCMgrObj;                 ///< the object named "NPC Manager"
    Ref<PlayerMover> MoverComponent;
    Ref<WeaponRack> WeaponRackComponent;
    Ref<WeaponUnit> WeaponUnitComponent;   ///< the player's current weapon, refreshed by hearing
    std::vector<Ref<Collider>> colliders;  ///< the soldier's and its children's
    bool collisionState = false;           ///< collisions with the player's capsule are off
    Ref<Animator> AnimatorComponent;
    Ref<Object> objectWithAnims;           ///< the animated model; unset: the soldier itself
    Transform* myTransform = nullptr;
    Vec3 upVec{0.0f, 1.0f, 0.0f};
    Ref<AudioSource> vocalFx;
    Ref<AudioSource> footstepsFx;

    // ---- settings (clips are asset paths or "generated:..." names) ----
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;                 ///< m/s
    float walkSpeed = 1.0f;                ///< m/s
    float idleYaw = 0.0f;                  ///< degrees of the model about the vertical, standing
    float movingYaw = 0.0f;                ///< ... and moving
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    Ref<WaypointPath> waypointGroup;
    int firstWaypoint = 1;                 ///< 1-based
    bool standWatch = false;
    bool followOnUse = false;
    float vocalVol = 0.7f;
    float footStepVol = 0.5f;
    std::string stayFx1, stayFx2, followFx1, followFx2, jokeFx, jokeFx2;
    int jokeActivate = 33;                 ///< rapid use commands needed for the joke
    std::vector<std::string> tauntSnds;
    std::vector<std::string> alertSnds;
    bool cancelAttackTaunt = false;
    float tauntDelay = 2.0f;               ///< s
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    float alertVol = 0.7f;
    std::vector<std::string> footSteps;
    float walkStepTime = 1.0f;             ///< s between footsteps; 0: none
    float runStepTime = 1.0f;
    float shootRange = 15.0f;              ///< m
    float listenRange = 30.0f;             ///< m
    float shotDuration = 0.0f;             ///< s of extra wait after a shot
    float shootAngle = 3.0f;               ///< degrees
    float delayShootTime = 0.35f;          ///< s before and after a shot
    bool drawDebugGizmos = false;

    // ---- state ----
    float spawnTime = 0.0f;
    bool targetVisible = false;
    Vec3 targetPos{0.0f};
    float targetDistance = 0.0f;
    Vec3 targetDirection{0.0f};
    std::vector<PhysicsHit> hits;
    PhysicsHit attackHit;
    bool sightBlocked = false;
    bool pursueTarget = false;             ///< the target is the lean point
    float timeout = 0.0f;                  ///< game time the search for a lost target ends
    bool heardTarget = false;
    bool IsAllowToAttack = false;          ///< the wave system's attack permission
    bool isenemyfound = false;             ///< set whenever a shot is attempted

    float speedAmt = 1.0f;
    float lastRunTime = 0.0f;
    float yawAmt = 0.0f;
    Ref<Object> curWayPoint;
    bool countBackwards = false;
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    int jokeCount = 0;
    float jokePlaying = 0.0f;
    float stepInterval = -1.0f;            ///< s; -1 while standing
    float attackTime = -16.0f;             ///< counts as attacking until this game time
    bool attackFinished = true;            ///< no shot in progress
    float lastTauntTime = 0.0f;
    bool alertTaunt = false;

    // ---- hooks ----
    void on_enable() override;
    void on_start() override;

    // ---- set-up and senses ----
    Routine SpawnNPC();
    /// Target upkeep, hearing and the sight test; results in the fields.
    void CanSeeTarget();
    void InitializeAnim();

    // ---- idle and movement ----
    Routine StandWatch();
    Routine Patrol();
    /// The next waypoint walking the path back and forth (the first argument is unused).
    Object* PickNextWaypoint(Object* currentWaypoint, int curWaypointNumber);
    /// One movement order; ignored while a shot is in progress.
    void TravelToPoint(Vec3 position);
    /// Animation state and footstep interval for a speed.
    void SetSpeed(float speed);
    Routine PlayFootSteps();
    Routine UpdateModelYaw();
    void CommandNPC() override;
    void ChangeFaction(int factionChange);

    // ---- attack ----
    Routine AttackTarget();
    Routine Shoot();
    Routine RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) override;
    /// Runs to the target (the argument is unused).
    void SearchTarget(Vec3 position);

    void head_shot_taken() override { ++GameManager::head_shot_count; }

    // ---- counts for tools and tests ----
    int footsteps_played() const { return footsteps_played_; }
    int shots_at_player() const { return shots_at_player_; }
    int hits_on_player() const { return hits_on_player_; }
    /// "StandWatch" or "Patrol" while that idle routine runs, else nullptr.
    const char* idle_routine() const { return idle_routine_; }
    /// An `AttackTarget` is running.
    bool attacking() const { return attack_mark_ != nullptr; }

    static void reflect(Reflect<AI>& r);

private:
    /// Decodes the soldier's voice lines now, so his first taunt does not stall a frame.
    void load_voice_clips();
    float now() const;
    PlayerMover* mover() const;
    CapsuleCollider* player_capsule() const;
    Object* lean_point() const;
    bool target_is_player() const;
    bool target_is_player_or_lean() const;
    bool target_soldier_alive() const;
    Vec3 position() const;
    void stop_agent();
    void set_anim_state(int state);

    void find_player();
    void add_sound_sources();
    void start_hunting();
    void start_idle();

    bool drop_dead_target();
    bool hear_player(float d);
    void follow_lean(float d);
    void update_sight();
    bool player_behind() const;
    void sight_blocked();

    bool prepare_engage();
    void pick_target();
    void stop_order();
    void follow_order(bool initialize_anim);
    void guard_step();
    bool patrol_step(Vec3 waypoint);
    void become_guard(Vec3 post);
    void play_voice(const std::string& clip, float volume);
    void reply(const std::string& first, const std::string& second);
    bool joke_playing() const;
    void count_joke();

    void taunt();
    bool give_up_if_lost();
    bool engage_visible(float d);
    float aim_angle() const;
    void fire_weapon();

    /// Marks a running routine for the observers above; clears the mark when the routine ends
    /// or is stopped, unless another routine took the slot over.
    struct RoutineMark {
        const char*& slot;
        const char* mine;
        RoutineMark(const char*& s, const char* m) : slot(s), mine(m) { slot = mine; }
        ~RoutineMark() {
            if (slot == mine) slot = nullptr;
        }
        RoutineMark(const RoutineMark&) = delete;
        RoutineMark& operator=(const RoutineMark&) = delete;
    };

    const char* idle_routine_ = nullptr;
    const char* attack_mark_ = nullptr;
    int footsteps_played_ = 0;
    int shots_at_player_ = 0;
    int hits_on_player_ = 0;
};

}  // namespace rl
