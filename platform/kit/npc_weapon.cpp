/*
 * Fires a soldier's weapon: one call to fire_one_shot looses a bullet, and on_update carries on
 * the burst, times the reload and clears the shooting flag. Both work on the same state, with
 * done_shooting marking the gap between bursts and last_shot_time spacing the shots. A shot runs
 * from the soldier's eyes towards its lastVisibleTargetPosition, is scattered, and damages the
 * first thing it may strike.
 */
#include "platform/kit/npc_weapon.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/shot_marks.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/shot_effects.h"

namespace rl {
namespace {

}  // namespace

void NpcWeapon::reflect(Reflect<NpcWeapon>& r) {
    r.field("damage", &NpcWeapon::damage)
        .field("range", &NpcWeapon::range)
        .field("fire_rate", &NpcWeapon::fire_rate)
        .field("inaccuracy", &NpcWeapon::inaccuracy)
        .field("bullets_per_clip", &NpcWeapon::bullets_per_clip)
        .field("bullets_left", &NpcWeapon::bullets_left)
        .field("reload_time", &NpcWeapon::reload_time)
        .field("burst_shots", &NpcWeapon::burst_shots)
        .field("burst_interval", &NpcWeapon::burst_interval)
        .method("reload", &NpcWeapon::reload);
}

void NpcWeapon::on_create() {
    AudioSource* source = object().get_component<AudioSource>();
    // A source already on the object keeps its own settings; only one added here gets the gunshot
    // clip and the spatial set-up.
    if (source == nullptr) {
        source = &object().add_component<AudioSource>();
        source->clip_name = "generated:gunshot";
        source->spatial_blend = 1.0f;
        source->rolloff = 1;
        source->max_distance = 150.0f;
        source->doppler_level = 0.0f;
    }
    gunshot_ = source;
}

NpcBehaviour* NpcWeapon::shooter() const { return object().get_component_in_parent<NpcBehaviour>(); }

void NpcWeapon::on_update() {
    if (!reloading && !shooting && done_shooting) return;  // at rest, as a soldier's weapon mostly is
    const float now = static_cast<float>(time().time());
    // Handled before the burst, so a burst cut short by an empty clip can go on in the same update
    // that refills it. The clip is set to full, whatever was left in it.
    if (reloading && now >= reload_done_) {
        reloading = false;
        bullets_left = bullets_per_clip;
    }
    if (shooting && now - last_shot_time > fire_rate) shooting = false;
    // The rest of a burst follows the pull that started it.
    if (!done_shooting && !reloading) {
        // With burst_shots at 3, the third shot leaves the counter at 3 and the next update closes
        // the burst here without firing.
        if (burst_fired_ >= burst_shots) {
            done_shooting = true;
            burst_fired_ = 0;
        } else if (now - last_shot_time >= burst_interval) {
            fire_one_shot();
        }
    }
}

// The rounds come only when the time is up, in on_update. Calling this again during a reload
// starts the wait afresh.
void NpcWeapon::reload() {
    reloading = true;
    shooting = false;
    reload_done_ = static_cast<float>(time().time()) + reload_time;
}

Vec3 NpcWeapon::scattered(Vec3 direction) {
    if (inaccuracy <= 0.0f) return direction;
    // A random direction inside the cone of half-angle `inaccuracy` about the aim line.
    const Vec3 side = normalized(std::abs(direction.y) < 0.99f ? cross(direction, kUp) : cross(direction, kRight));
    const float spin = random().range(0.0f, 360.0f);
    // The square root spreads shots evenly over the cone's cross-section instead of crowding the
    // middle: a random 0.25 gives half the angle, so a quarter of the shots fall in the inner
    // half.
    const float stray = inaccuracy * std::sqrt(random().value());
    // Spinning the side vector about the aim line keeps it square to that line, so the turn below
    // tilts the shot by exactly the stray angle.
    const Vec3 axis = angle_axis(spin, direction) * side;
    return normalized(angle_axis(stray, axis) * direction);
}

void NpcWeapon::show_shot(ShotEffects& effects, const NpcShot& shot, const Object& shooter) const {
    // The rifle's muzzle when the figure marks it, else where it is held, just ahead of the eyes.
    const Vec3 muzzle = muzzle_of(shooter).value_or(shot.origin + shot.direction * 0.8f - kUp * 0.08f);
    effects.muzzle_flash(muzzle, shot.direction, 1.2f);  // a spark of light at fifty metres
    if (shot.hit && shot.hit_object != nullptr) mark_impact(effects, *shot.hit_object, shot.point, shot.normal);
}

std::optional<NpcShot> NpcWeapon::fire_one_shot() {
    if (reloading || bullets_left <= 0) {
        // Pulling on an empty clip starts a reload; pulling during one leaves its timer alone.
        if (!reloading) reload();
        return std::nullopt;
    }
    NpcBehaviour* npc = shooter();
    const float now = static_cast<float>(time().time());
    last_shot_time = now;
    --bullets_left;
    // Between bursts done_shooting is true, so the count starts over; shots fired by on_update
    // within a burst keep adding to it.
    if (done_shooting) burst_fired_ = 0;  // a new pull
    ++burst_fired_;
    ++shots_fired_;
    play_gunshot();

    NpcShot shot;
    const float eye = npc != nullptr ? npc->eyeHeight : 0.0f;
    int mask = npc != nullptr ? npc->searchMask : NpcBehaviour::kSearchMask;
    // The player's body may stand on a layer of its own that sight rays skip; shots still reach it.
    if (npc != nullptr && npc->playerObj) mask |= 1 << npc->playerObj->layer();
    shot.origin = transform().position() + kUp * eye;
    const Vec3 aim = npc != nullptr ? npc->lastVisibleTargetPosition : shot.origin + transform().forward();
    const Vec3 line = aim - shot.origin;
    // An aim point that falls on the eye gives no direction, so the shot goes straight ahead.
    shot.direction = scattered(length(line) > 1e-5f ? normalized(line) : transform().forward());

    const Object& own_root = npc != nullptr ? npc->object() : object();
    // The loop stops at the first hit it does not skip, so it relies on the hits coming in order
    // of distance.
    for (const PhysicsHit& hit : Physics::raycast_all(shot.origin, shot.direction, range, mask)) {
        // Trigger volumes do not stop a bullet, nor do colliders under the soldier's own root,
        // which the ray may start inside.
        if (hit.collider->is_trigger || hit.object().is_child_of(own_root)) continue;
        shot.hit = true;
        shot.point = hit.point;
        shot.normal = hit.normal;
        shot.hit_object = &hit.object();
        // Worked out before the damage is dealt, so the answer does not depend on what the hit
        // does to the object.
        const bool reaches = hit.object().get_component_in_parent<PlayerVitals>() != nullptr ||
                             hit.object().get_component_in_parent<CharacterHealth>() != nullptr;
        damage_hit(hit.object(), npc != nullptr ? &npc->object() : &object(), shot.direction, hit.collider);
        shot.damaged = reaches;
        break;
    }
    if (ShotEffects* effects = drawn_shot_effects(engine())) show_shot(*effects, shot, own_root);
    // Reloads right after the last round. A burst in progress stays open and resumes once the clip
    // is full.
    if (bullets_left <= 0) reload();
    return shot;
}

// Looks upwards from the collider struck, so a hit on a limb reaches the health above it. The
// player's vitals come first and end the search; an object with neither takes no damage.
void NpcWeapon::damage_hit(Object& hit_object, Object* attacker, Vec3 direction, Collider* collider) {
    if (PlayerVitals* vitals = hit_object.get_component_in_parent<PlayerVitals>()) {
        vitals->apply_damage(damage);
        return;
    }
    if (CharacterHealth* health = hit_object.get_component_in_parent<CharacterHealth>()) {
        health->apply_damage(damage, DamageInfo{attacker, collider, direction, false});
    }
}

void NpcWeapon::play_gunshot() {
    AudioSource* source = gunshot_.get();
    if (source == nullptr) return;
    // Without a clip the shot is silent but still counts.
    if (const auto& clip = source->clip()) source->play_one_shot(clip);
}

}  // namespace rl
