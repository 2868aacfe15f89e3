/*
 * Runs one weapon's clip, reload timer and shots. Firing passes a series of checks, spends a round
 * and casts a ray along the view, which then draws the effects, pushes a loose body and damages a
 * character. A reload only sets a deadline; the rounds move into the clip in the first update at
 * or after it. The unit reads the switch time, camera, look input and scope from its rack, and
 * writes landed shots back to it.
 */
#include "platform/kit/weapon_unit.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/control_state.h"
#include "platform/kit/look_input.h"
#include "platform/kit/player_vitals.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/shot_marks.h"
#include "platform/kit/weapon_rack.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/shot_effects.h"

namespace rl {

void WeaponUnit::on_start() {
    if (ammo < 0) ammo = clip_size;
}

WeaponRack* WeaponUnit::rack() const { return get_component_in_parent<WeaponRack>(); }

bool WeaponUnit::is_ready() const {
    const WeaponRack* owner = rack();
    const float switched = owner != nullptr ? owner->switch_time : 0.0f;
    // Strictly later: after a switch at 10.0 with a ready time of 0.5, 10.5 is still too early.
    // Without a rack the switch counts as made at time 0.
    return time().time() > switched + ready_time;
}

void WeaponUnit::on_update() {
    if (reloading && time().time() >= reload_done_time) {
        const int wanted = clip_size - ammo;
        // A negative reserve is endless and is never drawn down. Otherwise the reserve limits the
        // refill: a clip of 5 holding 2 with 2 spare wants 3, takes 2 and ends at 4 with none
        // left.
        const int taken = spare_ammo < 0 ? wanted : std::min(wanted, spare_ammo);
        ammo += taken;
        if (spare_ammo >= 0) spare_ammo -= taken;
        reloading = false;
    }
}

void WeaponUnit::reload() {
    // Tests for exactly 0, so the negative endless reserve still allows a reload.
    if (reloading || ammo >= clip_size || spare_ammo == 0) return;
    reloading = true;
    reload_done_time = static_cast<float>(time().time()) + reload_time;
}

bool WeaponUnit::holder_dead() const {
    const PlayerVitals* vitals = player_component<PlayerVitals>(*this);
    return vitals != nullptr && vitals->dead();
}

bool WeaponUnit::fire() {
    if (holder_dead()) return false;  // the dead fire no more, whoever presses the trigger
    const float now = static_cast<float>(time().time());
    if (ammo < 0) ammo = clip_size;  // fired before its first frame
    if (reloading || !is_ready() || now < last_shot_time + fire_rate) return false;
    if (ammo <= 0) {
        // Covers a clip found empty with no reload running; the pull starts one but fires nothing.
        if (auto_reload) reload();
        return false;
    }
    const WeaponRack* owner = rack();
    const Object* view = owner != nullptr ? owner->camera.get() : nullptr;
    if (view == nullptr) view = engine().find_with_tag("MainCamera");
    // Leaves before the round is spent or the shot time set, so a pull without a view costs
    // nothing.
    if (view == nullptr) return false;
    last_shot_time = now;
    --ammo;
    strike(*view);
    if (AudioSource* sound = get_component<AudioSource>()) sound->play();
    if (owner != nullptr) {
        // Comes after the strike, so the kick disturbs the next shot and not this one.
        if (LookInput* look = owner->look.get()) look->add_recoil(recoil);
    }
    if (ammo == 0 && auto_reload) reload();
    return true;
}

void WeaponUnit::show_shot(ShotEffects& effects, const Transform& eye, const std::optional<PhysicsHit>& hit) const {
    // Where the held rifle's muzzle sits in the view, lower right, when its model marks none.
    const Vec3 muzzle = muzzle_of(object()).value_or(eye.position() + eye.right() * 0.2f - eye.up() * 0.19f +
                                                      eye.forward() * 1.2f);
    // Through the scope the rifle is out of sight; a flash a metre off would blind the lens.
    const ScopeAim* aim = rack() != nullptr ? rack()->scope.get() : nullptr;
    if (aim == nullptr || !aim->zoomed()) effects.muzzle_flash(muzzle, eye.forward());
    if (hit) {
        mark_impact(effects, hit->object(), hit->point, hit->normal);
        // Drawn through the scope too, but only when something was hit. It starts at the muzzle
        // although the ray itself starts at the eye.
        effects.tracer(muzzle, hit->point, 0.08f);
    }
}

void WeaponUnit::strike(const Object& view) {
    const Transform& eye = view.transform();
    const auto hit = Physics::raycast(eye.position(), eye.forward(), range, hit_mask);
    // Done before the return below, so that a miss still shows its muzzle flash.
    if (ShotEffects* effects = drawn_shot_effects(engine())) show_shot(*effects, eye, hit);
    if (!hit) return;
    Object& struck = hit->object();
    // Kinematic bodies are moved by code rather than by forces, so they get no impulse.
    if (RigidBody* body = struck.get_component<RigidBody>(); body != nullptr && !body->is_kinematic) {
        body->add_impulse(eye.forward() * hit_force);
    }
    if (CharacterHealth* health = struck.get_component_in_parent<CharacterHealth>()) {
        DamageInfo info;
        info.attacker = engine().find_with_tag("Player");
        info.collider = hit->collider;
        info.direction = eye.forward();
        // Read before the damage, because a body already dead can still be hit. Such a hit is not
        // reported to the rack, so one kill is not counted again by later shots.
        const bool was_dead = health->dead();
        health->apply_damage(damage, info);
        if (WeaponRack* owner = rack(); owner != nullptr && !was_dead) {
            LandedShot& shot = owner->landed;
            ++shot.count;
            shot.head = CharacterHealth::is_head(hit->collider);
            // Given the check above, true means that this very shot killed.
            shot.killed = health->dead();
            shot.from = eye.position();
            shot.point = hit->point;
            shot.target = &health->object();
        }
    }
}

}  // namespace rl
