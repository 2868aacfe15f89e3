#pragma once
// A soldier's hit points and death. A hit turns the soldier against its attacker (once, when it
// is already badly hurt), a hit on its head counts as a head shot of the player, and at 0 hit
// points the soldier dies: the death sound of its EnemyDeathSystem, out of the directory, agent
// stopped, behaviour stopped and disabled, the body falls as a ragdoll, and as the last step
// "EnemyDiedNew" goes once to the object tagged "wavesystem". The fallen body comes to rest
// within a few seconds and then lies still for good.
#include "platform/engine/reflect.h"

namespace rl {

class Collider;
class NpcBehaviour;

/// Where a hit came from.
struct DamageInfo {
    Object* attacker = nullptr;      ///< the player's root, the shooting soldier, or nullptr when unknown
    Collider* collider = nullptr;    ///< the collider that was hit, or nullptr
    Vec3 direction{0.0f};            ///< travel direction of the shot (zero when unknown)
    bool explosion = false;          ///< air strikes and other blasts
};

class CharacterHealth : public Component {
public:
    float hit_points = 100.0f;
    float backstab_multiplier = 2.0f;  ///< damage factor for the player's hits while it is behind the soldier
    float ragdoll_time = 1.5f;         ///< real seconds the body falls before the death is reported
    float ragdoll_mass = 70.0f;        ///< kg
    float ragdoll_push = 2.0f;         ///< m/s the body is pushed along the killing shot
    float ragdoll_rest_time = 5.0f;    ///< game seconds after the death by which the body lies still for good

    void on_create() override;
    void on_enable() override;
    void on_start() override;

    /// A hit of unknown origin.
    void apply_damage(float amount);
    /// A hit: the soldier's reaction, head shots, then the damage; at 0 or below it dies (once).
    void apply_damage(float amount, const DamageInfo& hit);
    bool dead() const { return dead_; }
    /// Hit points when the soldier was set up.
    float initial_hit_points() const { return initial_hit_points_; }
    /// True once "EnemyDiedNew" has been sent.
    bool death_reported() const { return death_reported_; }

    /// A hit on this collider counts as a head shot.
    static bool is_head(const Collider* collider);

    static void reflect(Reflect<CharacterHealth>& r) {
        r.field("hit_points", &CharacterHealth::hit_points)
            .field("backstab_multiplier", &CharacterHealth::backstab_multiplier)
            .field("ragdoll_time", &CharacterHealth::ragdoll_time)
            .field("ragdoll_mass", &CharacterHealth::ragdoll_mass)
            .field("ragdoll_push", &CharacterHealth::ragdoll_push)
            .field("ragdoll_rest_time", &CharacterHealth::ragdoll_rest_time)
            .method("apply_damage", static_cast<void (CharacterHealth::*)(float)>(&CharacterHealth::apply_damage));
    }

private:
    NpcBehaviour* behaviour() const;
    void react_to_hit(NpcBehaviour& npc, const DamageInfo& hit);
    bool is_player(const Object* attacker, const NpcBehaviour* npc) const;
    void die(const DamageInfo& hit);
    void play_death_sound();
    void stop_soldier();
    void start_ragdoll(const DamageInfo& hit);
    void report_death();
    Routine fall_then_report(float seconds);
    Routine lay_to_rest();

    Ref<Object> wave_system_;
    float initial_hit_points_ = -1.0f;
    bool dead_ = false;
    bool death_reported_ = false;
};

}  // namespace rl
