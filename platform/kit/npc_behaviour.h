#pragma once
// The part of a soldier's behaviour the shooter kit reads and writes: faction, target, the
// reaction to hits, orders to a point. The game's soldier (`AI`) derives from it and adds the
// routines; the kit's directory, weapon, health and move zone speak only to this class.
#include "platform/engine/reflect.h"

namespace rl {

class CharacterHealth;
class NavAgent;
class NpcDirectory;
class NpcSpawnSource;
class NpcWeapon;

class NpcBehaviour : public Component {
public:
    /// Layers 0, 10, 11, 13 and 20: what a soldier's sight and shots test.
    static constexpr int kSearchMask = 0x102C01;

    // ---- references, found at set-up ----
    Ref<Object> playerObj;                         ///< the player's root
    Ref<NpcWeapon> NpcWeaponComponent;
    Ref<CharacterHealth> CharacterHealthComponent;
    Ref<NpcSpawnSource> NpcSpawnSourceComponent;   ///< set for soldiers made by a spawn source
    Ref<NpcDirectory> NpcDirectoryComponent;
    Ref<NpcBehaviour> TargetAIComponent;           ///< the target's behaviour when it is a soldier
    Ref<NavAgent> agent;

    // ---- settings ----
    bool spawned = false;             ///< made by a spawn source; enabling does not start spawning
    int factionNum = 1;               ///< 1 the player's side, 2 hostile to the player, 3 hostile to all
    bool ignoreFriendlyFire = false;  ///< the player's hits do not turn it against the player
    bool huntPlayer = false;          ///< goes straight for the player
    float pickNextDestDist = 2.5f;    ///< arrival distance, m
    float attackRange = 30.0f;        ///< base sight range, m
    float sneakRangeMod = 0.4f;       ///< share of the range at which a crouching player is noticed
    float eyeHeight = 0.4f;           ///< eye point above the position, m

    // ---- state ----
    Vec3 startPosition{0.0f};         ///< the post it returns to when idle
    float attackedTime = -16.0f;      ///< game time of the last hit
    bool playerAttacked = false;      ///< the player has hit it
    bool damaged = false;             ///< it has already turned on an attacker
    float attackRangeAmt = 30.0f;     ///< current sight range, m
    Ref<Object> target;               ///< the player, the lean point or another soldier; none when idle
    float targetEyeHeight = 0.0f;     ///< target point above the target, m
    bool playerIsBehind = false;      ///< the last sight test found the player behind it
    bool heardPlayer = false;
    Vec3 lastVisibleTargetPosition{0.0f};  ///< where it aims and turns to
    bool followPlayer = false;
    bool orderedMove = false;         ///< ordered to `startPosition`, runs there
    bool cancelRotate = false;        ///< ends a running turn at its next frame
    bool turning = false;             ///< a turn is running
    int searchMask = kSearchMask;

    /// Eye point: position + world up × eyeHeight.
    Vec3 eye_point() const;
    /// Target point: the target's position + its up × targetEyeHeight (the position when none).
    Vec3 target_point() const;
    /// A quarter of the player's capsule height, the height the soldiers aim at; 0 without one.
    float player_target_height() const;
    /// Makes the player the target (transform, no soldier, a quarter of the capsule height).
    void target_player();
    /// Makes another soldier the target.
    void target_soldier(NpcBehaviour& other);

    /// Order to a point: `cancelRotate` = true, `orderedMove` = `runToPos`, `startPosition` = `position`.
    void GoToPosition(Vec3 position, bool runToPos);
    /// Starts the turn named "RotateTowards" (a running one is replaced).
    void start_rotate_towards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking);

    // ---- hooks the kit calls; the game's soldier overrides them ----
    /// The player's use command while aiming at this soldier.
    virtual void CommandNPC() {}
    /// Turns on the spot towards `position` (or the live target when `attacking`) until
    /// `turnTimer` seconds pass or `cancelRotate` is set.
    virtual Routine RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    /// One frame of a turn on the spot towards `point` (yaw only); false once the soldier faces
    /// it (or it lies straight above or below), which ends a turn.
    bool turn_step(Vec3 point, float rotationSpeed);

    /// A hit by the player on the soldier's head collider.
    virtual void head_shot_taken() {}

    /// Reflects the kit's fields into the deriving soldier's type.
    template <class T>
    static void reflect_base(Reflect<T>& r) {
        r.field("playerObj", &T::playerObj)
            .field("spawned", &T::spawned)
            .field("factionNum", &T::factionNum)
            .field("ignoreFriendlyFire", &T::ignoreFriendlyFire)
            .field("huntPlayer", &T::huntPlayer)
            .field("pickNextDestDist", &T::pickNextDestDist)
            .field("attackRange", &T::attackRange)
            .field("sneakRangeMod", &T::sneakRangeMod)
            .field("eyeHeight", &T::eyeHeight)
            .field("startPosition", &T::startPosition)
            .field("attackedTime", &T::attackedTime)
            .field("playerAttacked", &T::playerAttacked)
            .field("damaged", &T::damaged)
            .field("attackRangeAmt", &T::attackRangeAmt)
            .field("target", &T::target)
            .field("targetEyeHeight", &T::targetEyeHeight)
            .field("playerIsBehind", &T::playerIsBehind)
            .field("heardPlayer", &T::heardPlayer)
            .field("lastVisibleTargetPosition", &T::lastVisibleTargetPosition)
            .field("followPlayer", &T::followPlayer)
            .field("orderedMove", &T::orderedMove)
            .field("cancelRotate", &T::cancelRotate)
            .field("turning", &T::turning)
            .field("searchMask", &T::searchMask)
            .method("CommandNPC", static_cast<void (T::*)()>(&T::CommandNPC));
    }
    static void reflect(Reflect<NpcBehaviour>& r) { reflect_base(r); }

private:
    RoutineHandle turn_;  // the last turn started
};

/// A quarter of the height of the capsule on `player` or below it; 0 without one.
float capsule_quarter_height(const Object* player);

}  // namespace rl
