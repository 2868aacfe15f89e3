#include "game/mission/jet_bomb_run.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/kit/character_health.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace rl {
namespace {

constexpr float kLethalExtra = 1000.0f;  // hit points beyond what the soldier has left
constexpr float kLift = 0.7f;            // share of the push that goes upwards
constexpr float kScatter = 2.5f;         // how far from a soldier his bomb lands (world units)
constexpr float kSpareSpacing = 9.0f;    // world units between spare bombs
constexpr float kGroundProbe = 60.0f;    // the ground is looked for this far above and below
constexpr float kSpareSide = 6.0f;       // a spare bomb's first point lies this far either side of the view line
constexpr int kSpareTries = 8;           // points tried for a spare bomb before one lands where it may
constexpr float kSpareShiftBack = 4.0f;  // a tried point may lie this much nearer the player...
constexpr float kSpareShiftAhead = 14.0f;  // ...or this much further ahead
constexpr float kSpareSlant = 0.35f;     // sideways per unit ahead a tried point may lie (about 19 degrees)
constexpr float kOpenGroundRise = 0.3f;  // a first hit this far over the lowest one is still the ground

float ground_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

std::vector<CharacterHealth*> JetBombRun::soldiers_in_reach(Engine& engine, Vec3 point, float reach) {
    std::vector<CharacterHealth*> found;
    for (CharacterHealth* soldier : engine.find_objects_of_type<CharacterHealth>()) {
        if (soldier->dead()) continue;
        if (ground_distance(soldier->transform().position(), point) <= reach) found.push_back(soldier);
    }
    std::sort(found.begin(), found.end(), [&](const CharacterHealth* a, const CharacterHealth* b) {
        return ground_distance(a->transform().position(), point) < ground_distance(b->transform().position(), point);
    });
    return found;
}

void JetBombRun::on_start() {
    Vec3 ahead = transform().forward();
    ahead.y = 0.0f;
    if (length(ahead) > 1e-4f) heading_ = normalized(ahead);
    start_routine("bomb_run", bomb_run());
}

Vec3 JetBombRun::target_point() const {
    if (const Object* player = engine().find_with_tag("Player")) return player->transform().position();
    if (const Object* camera = engine().find_with_tag("MainCamera")) return camera->transform().position();
    return transform().position();
}

Vec3 JetBombRun::view_ahead() const {
    if (const Object* camera = engine().find_with_tag("MainCamera")) {
        Vec3 ahead = camera->transform().forward();
        ahead.y = 0.0f;
        if (length(ahead) > 1e-4f) return normalized(ahead);
    }
    return heading_;
}

Vec3 JetBombRun::on_ground(Vec3 point) const {
    const Vec3 from = point + Vec3(0.0f, kGroundProbe, 0.0f);
    if (const auto hit = Physics::raycast(from, Vec3(0.0f, -1.0f, 0.0f), 2.0f * kGroundProbe)) {
        if (hit->collider->get_component_in_parent<CharacterHealth>() == nullptr) return hit->point;
    }
    return point;
}

std::optional<Vec3> JetBombRun::open_ground(Vec3 point) const {
    const Vec3 from = point + Vec3(0.0f, kGroundProbe, 0.0f);
    const std::vector<PhysicsHit> hits = Physics::raycast_all(from, Vec3(0.0f, -1.0f, 0.0f), 2.0f * kGroundProbe);
    if (hits.empty()) return point;
    // Nearest first; whatever stands on the ground is met before it, so the ground is the last hit.
    const PhysicsHit& first = hits.front();
    if (hits.back().distance - first.distance > kOpenGroundRise) return std::nullopt;
    if (first.collider->get_component_in_parent<CharacterHealth>() != nullptr) return std::nullopt;
    return first.point;
}

Vec3 JetBombRun::spare_drop(Vec3 target, Vec3 ahead, float along) {
    const Vec3 side(ahead.z, 0.0f, -ahead.x);
    const Vec3 first = target + ahead * along + side * random().range(-kSpareSide, kSpareSide);
    if (const std::optional<Vec3> ground = open_ground(first)) return *ground;
    for (int attempt = 1; attempt < kSpareTries; ++attempt) {
        const float shifted = along + random().range(-kSpareShiftBack, kSpareShiftAhead);
        const float across = shifted * kSpareSlant * random().range(-1.0f, 1.0f);
        if (const std::optional<Vec3> ground = open_ground(target + ahead * shifted + side * across)) return *ground;
    }
    // Built over all round: better a blast on a roof than a strike nobody sees.
    return on_ground(first);
}

Routine JetBombRun::bomb_run() {
    co_await wait_seconds(drop_after);
    const Vec3 target = target_point();
    std::vector<Ref<CharacterHealth>> victims;
    for (CharacterHealth* soldier : soldiers_in_reach(engine(), target, radius)) victims.emplace_back(soldier);
    // The stick walks along the flight path, so the blasts follow the jet across the ground.
    std::sort(victims.begin(), victims.end(), [&](const Ref<CharacterHealth>& a, const Ref<CharacterHealth>& b) {
        return dot(a->transform().position() - target, heading_) < dot(b->transform().position() - target, heading_);
    });
    for (const Ref<CharacterHealth>& victim : victims) {
        if (CharacterHealth* soldier = victim.get(); soldier != nullptr && !soldier->dead()) {
            const float angle = random().range(0.0f, 360.0f);
            const Vec3 at = soldier->transform().position() +
                            kScatter * Vec3(std::sin(glm::radians(angle)), 0.0f, std::cos(glm::radians(angle)));
            blast(on_ground(at));
            throw_and_kill(*soldier, at);
        }
        co_await wait_seconds(bomb_interval);
    }
    // The spare bombs fall where the player looks, so a strike with nobody near still shows.
    const Vec3 ahead = view_ahead();
    for (int i = static_cast<int>(victims.size()); i < fewest_bombs; ++i) {
        blast(spare_drop(target, ahead, spare_distance + kSpareSpacing * static_cast<float>(i)));
        co_await wait_seconds(bomb_interval);
    }
    dropped_ = true;
}

void JetBombRun::blast(Vec3 at) {
    if (const Object* original = explosion.get()) engine().instantiate(*original, at, identity_rotation());
}

void JetBombRun::throw_and_kill(CharacterHealth& soldier, Vec3 blast_at) const {
    Vec3 away = soldier.transform().position() - blast_at;
    away.y = 0.0f;
    away = length(away) > 1e-4f ? normalized(away) : heading_;
    DamageInfo hit;
    hit.attacker = engine().find_with_tag("Player");
    hit.direction = away;
    hit.explosion = true;
    soldier.apply_damage(soldier.hit_points + kLethalExtra, hit);
    // The death has made the body a ragdoll; the blast throws it up and away.
    if (RigidBody* body = soldier.get_component<RigidBody>(); body != nullptr && !body->is_kinematic)
        body->add_impulse(body->mass * push * normalized(away + Vec3(0.0f, kLift, 0.0f)));
}

}  // namespace rl
