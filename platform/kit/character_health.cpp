#include "platform/kit/character_health.h"

#include "platform/engine/engine.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/npc_spawn_source.h"
#include "platform/kit/player_vitals.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace rl {
namespace {

/// The first component of that type name on the object or below it.
Component* find_in_children(Object& object, std::string_view type_name) {
    if (Component* c = object.find_component(type_name)) return c;
    for (const auto& child : object.children()) {
        if (Component* c = find_in_children(*child, type_name)) return c;
    }
    return nullptr;
}

/// Turned on its attacker only once hurt this badly, as a share of its starting hit points.
constexpr float kTurnOnAttackerShare = 0.65f;

// The fallen body: enough damping and friction to stop within a few seconds on the road.
constexpr float kRagdollLinearDamping = 0.3f;   // share of speed lost per second
constexpr float kRagdollAngularDamping = 0.6f;  // share of turn lost per second
constexpr float kRagdollFriction = 0.9f;
constexpr float kRagdollRollingFriction = 0.2f;
// Still: below these speeds (m/s, rad/s) for this long (s), it lies still for good.
constexpr float kRestSpeed = 0.05f;
constexpr float kRestTurn = 0.05f;
constexpr double kRestHold = 0.5;

}  // namespace

void CharacterHealth::on_create() {
    // Shots and effects tell soldiers' bodies by this tag.
    if (object().compare_tag("Untagged")) object().set_tag("Flesh");
}

void CharacterHealth::on_enable() { wave_system_ = engine().find_with_tag("wavesystem"); }

void CharacterHealth::on_start() {
    if (initial_hit_points_ < 0.0f) initial_hit_points_ = hit_points;
}

NpcBehaviour* CharacterHealth::behaviour() const { return object().get_component<NpcBehaviour>(); }

void CharacterHealth::apply_damage(float amount) { apply_damage(amount, DamageInfo{}); }

void CharacterHealth::apply_damage(float amount, const DamageInfo& hit) {
    if (dead_ || amount <= 0.0f) return;
    if (initial_hit_points_ < 0.0f) initial_hit_points_ = hit_points;
    NpcBehaviour* npc = behaviour();
    const bool by_player = is_player(hit.attacker, npc);
    if (npc != nullptr) {
        npc->attackedTime = static_cast<float>(time().time());
        react_to_hit(*npc, hit);
        if (by_player && is_head(hit.collider)) npc->head_shot_taken();
        if (by_player && npc->playerIsBehind) amount *= backstab_multiplier;
    }
    hit_points -= amount;
    if (hit_points <= 0.0f) die(hit);
}

bool CharacterHealth::is_player(const Object* attacker, const NpcBehaviour* npc) const {
    if (attacker == nullptr) return false;
    if (npc != nullptr && npc->playerObj.get() == attacker) return true;
    return attacker->compare_tag("Player") || attacker->get_component_in_parent<PlayerVitals>() != nullptr;
}

bool CharacterHealth::is_head(const Collider* collider) {
    if (collider == nullptr) return false;
    const Object& part = collider->object();
    return part.name() == "Head" || part.compare_tag("Head");
}

void CharacterHealth::react_to_hit(NpcBehaviour& npc, const DamageInfo& hit) {
    // Before this hit's damage: a soldier already badly hurt turns on its attacker, once.
    if (npc.damaged || npc.huntPlayer || hit.attacker == nullptr || hit.explosion) return;
    if (!(hit_points < kTurnOnAttackerShare * initial_hit_points_)) return;
    if (is_player(hit.attacker, &npc)) {
        if (npc.ignoreFriendlyFire) return;
        if (!npc.playerObj) npc.playerObj = hit.attacker;
        npc.target_player();
        npc.playerAttacked = true;
        npc.damaged = true;
        return;
    }
    NpcBehaviour* other = hit.attacker->get_component_in_parent<NpcBehaviour>();
    if (other == nullptr || other == &npc || other->factionNum == npc.factionNum) return;
    npc.target_soldier(*other);
    npc.damaged = true;
}

void CharacterHealth::die(const DamageInfo& hit) {
    dead_ = true;
    play_death_sound();
    stop_soldier();
    start_ragdoll(hit);
    start_routine("lay_to_rest", lay_to_rest());
    if (ragdoll_time <= 0.0f) {
        report_death();
        return;
    }
    start_routine("fall_then_report", fall_then_report(ragdoll_time));
}

void CharacterHealth::play_death_sound() {
    static const NameId kPlaySound("PlaySound");
    Component* death_sound = find_in_children(object(), "EnemyDeathSystem");
    if (death_sound == nullptr) return;
    if (const MethodInfo* method = death_sound->type().method(kPlaySound)) method->call(*death_sound, Value());
}

void CharacterHealth::stop_soldier() {
    NpcBehaviour* npc = behaviour();
    if (npc != nullptr) {
        NpcDirectory* directory = npc->NpcDirectoryComponent.get();
        if (directory == nullptr) {
            if (Object* manager = engine().find("NPC Manager")) directory = manager->get_component<NpcDirectory>();
        }
        if (directory != nullptr) directory->unregister_npc(*npc);
        if (npc->spawned) {
            if (NpcSpawnSource* source = npc->NpcSpawnSourceComponent.get()) source->npc_died(*npc);
        }
        npc->stop_all_routines();
        npc->set_enabled(false);
    }
    NavAgent* nav = npc != nullptr && npc->agent ? npc->agent.get() : object().get_component<NavAgent>();
    if (nav != nullptr) {
        nav->set_stopped(true);
        // A disabled agent no longer moves the body, so the fall is the physics' alone.
        nav->set_enabled(false);
    }
}

void CharacterHealth::start_ragdoll(const DamageInfo& hit) {
    Object& body = object();
    Collider* trunk = body.get_component<Collider>();
    if (trunk == nullptr) return;  // a body without a collider has nothing to fall with
    if (trunk->id() == kNoCollider) return;  // not in the physics world
    engine().system<PhysicsSystem>().sync_transforms();  // fall from where the agent left it
    // The body's own parts must not push the falling trunk about.
    for (Collider* part : body.get_components_in_children<Collider>(true)) {
        if (part != trunk && part->id() != kNoCollider) Physics::ignore_collision(*trunk, *part);
    }
    RigidBody* rigid = body.get_component<RigidBody>();
    if (rigid == nullptr) rigid = &body.add_component<RigidBody>();
    rigid->mass = ragdoll_mass;
    rigid->freeze_rotation = false;
    rigid->use_gravity = true;
    // A body rolls and slides on the ground for ever without these.
    rigid->linear_damping = kRagdollLinearDamping;
    rigid->angular_damping = kRagdollAngularDamping;
    rigid->friction = kRagdollFriction;
    rigid->rolling_friction = kRagdollRollingFriction;
    rigid->set_kinematic(false);

    Vec3 push{hit.direction.x, 0.0f, hit.direction.z};
    push = length(push) > 1e-4f ? normalized(push) : -transform().forward();
    rigid->set_velocity(push * ragdoll_push);
    // Topples about the axis across the push, head first along it.
    rigid->set_angular_velocity(normalized(cross(kUp, push)) * 2.5f);
}

Routine CharacterHealth::fall_then_report(float seconds) {
    // Real time, so a death while the game is paused is still counted.
    co_await wait_realtime(seconds);
    report_death();
}

Routine CharacterHealth::lay_to_rest() {
    RigidBody* rigid = get_component<RigidBody>();
    if (rigid == nullptr) co_return;
    const Ref<RigidBody> body(rigid);
    const double until = time().time() + ragdoll_rest_time;
    double still_since = -1.0;
    while (body && time().time() < until) {
        co_await next_frame();
        if (!body) co_return;
        const bool still = length(body->velocity()) < kRestSpeed && length(body->angular_velocity()) < kRestTurn;
        if (!still) {
            still_since = -1.0;
        } else if (still_since < 0.0) {
            still_since = time().time();
        } else if (time().time() - still_since >= kRestHold) {
            break;
        }
    }
    // Moved by nothing but its transform from now on: no slow creep, no twitch when woken.
    if (body) body->set_kinematic(true);
}

void CharacterHealth::report_death() {
    if (death_reported_) return;
    death_reported_ = true;
    if (Object* waves = wave_system_.get()) waves->send_message("EnemyDiedNew");
}

}  // namespace rl
