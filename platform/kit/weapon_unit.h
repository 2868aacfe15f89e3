#pragma once
// One weapon of the player's rack. A shot is a ray from the main camera through the centre of
// the screen (the crosshair); what it hits takes the weapon's damage through the CharacterHealth
// of the hit object or of its parents, which also learns which collider was hit.
#include <optional>

#include "platform/engine/reflect.h"
#include "platform/physics/physics_system.h"

namespace rl {

class ShotEffects;
class WeaponRack;

class WeaponUnit : public Component {
public:
    bool owned = false;        ///< the player has this weapon (gift weapons are set owned at mission start)
    int weapon_number = 0;     ///< position in the mission's weapon list

    // ---- settings ----
    float damage = 50.0f;           ///< hit points a hit takes
    float range = 2000.0f;          ///< units a shot reaches
    int clip_size = 5;              ///< rounds per clip
    int spare_ammo = -1;            ///< rounds outside the clip; -1: without end
    float fire_rate = 1.0f;         ///< seconds between shots
    float reload_time = 2.0f;       ///< seconds a reload takes
    float ready_time = 0.5f;        ///< seconds after a switch before it fires
    float recoil = 2.0f;            ///< degrees the view kicks up per shot
    float hit_force = 2.0f;         ///< impulse given to a rigid body hit, kg·units/s
    bool silent_shots = false;      ///< soldiers do not hear its shots
    bool automatic = false;         ///< holding fire keeps firing
    bool auto_reload = true;        ///< reloads when the clip runs dry
    bool zoom_first_person = true;  ///< zooming in third person shows the first-person view
    float melee_swing_delay = 0.0f; ///< seconds of a melee swing (no melee weapons: 0)
    int hit_mask = -257;            ///< layers a shot tests (all but the player's 8)

    // ---- state ----
    int ammo = -1;                  ///< rounds in the clip; -1 before start: a full clip
    bool reloading = false;
    float last_shot_time = -16.0f;  ///< game time the last shot started
    float last_throw_time = -16.0f; ///< game time of the last throw release (no throwing: stays)
    float reload_done_time = 0.0f;

    void on_start() override;
    void on_update() override;

    /// One shot if the weapon is ready, loaded and past its fire rate; true when it fired.
    bool fire();
    /// Starts a reload unless the clip is full, it is reloading or nothing is left.
    void reload();
    /// Past the ready time after the last switch of its rack.
    bool is_ready() const;
    WeaponRack* rack() const;

    static void reflect(Reflect<WeaponUnit>& r) {
        r.field("owned", &WeaponUnit::owned)
            .field("weapon_number", &WeaponUnit::weapon_number)
            .field("damage", &WeaponUnit::damage)
            .field("range", &WeaponUnit::range)
            .field("clip_size", &WeaponUnit::clip_size)
            .field("spare_ammo", &WeaponUnit::spare_ammo)
            .field("fire_rate", &WeaponUnit::fire_rate)
            .field("reload_time", &WeaponUnit::reload_time)
            .field("ready_time", &WeaponUnit::ready_time)
            .field("silent_shots", &WeaponUnit::silent_shots)
            .field("automatic", &WeaponUnit::automatic)
            .field("zoom_first_person", &WeaponUnit::zoom_first_person)
            .field("hit_mask", &WeaponUnit::hit_mask)
            .method("fire", &WeaponUnit::fire)
            .method("reload", &WeaponUnit::reload);
    }

private:
    void strike(const Object& view);
    /// The flash at the muzzle and the dust where the shot landed, for the eye to see.
    void show_shot(ShotEffects& effects, const Transform& eye, const std::optional<PhysicsHit>& hit) const;
    /// The player holding it has died.
    bool holder_dead() const;
};

}  // namespace rl
