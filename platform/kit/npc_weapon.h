#pragma once
// A soldier's weapon. One shot leaves from the weapon's position raised by the soldier's eye
// height towards the soldier's aim point, scattered by the inaccuracy, is ray-cast against the
// soldier's search mask and damages the player's vitals or a soldier's health it hits. The
// soldier's shooting routine sets the shooting flags; the weapon's own frame clears the shooting
// flag once the fire rate has passed, finishes bursts and reloads an empty clip.
#include <optional>

#include "platform/engine/reflect.h"

namespace rl {

class AudioSource;
class Collider;
class NpcBehaviour;
class ShotEffects;

/// What one shot did.
struct NpcShot {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f};     ///< unit, after scatter
    bool hit = false;
    Vec3 point{0.0f};         ///< where it hit
    Vec3 normal{0.0f};        ///< of the surface hit, facing the shot
    Object* hit_object = nullptr;  ///< the object of the collider hit
    bool damaged = false;     ///< it reached a PlayerVitals or CharacterHealth
};

class NpcWeapon : public Component {
public:
    float damage = 10.0f;         ///< hit points per hit
    float range = 200.0f;         ///< m
    float fire_rate = 0.5f;       ///< s between shots
    float inaccuracy = 2.0f;      ///< degrees: the widest a shot strays from the aim line
    int bullets_per_clip = 30;
    int bullets_left = 30;
    float reload_time = 2.0f;     ///< s
    int burst_shots = 1;          ///< shots per trigger pull (1: single shots)
    float burst_interval = 0.1f;  ///< s between the shots of a burst

    bool reloading = false;
    bool shooting = false;        ///< a shot was fired less than `fire_rate` ago
    bool done_shooting = true;    ///< the burst of the last pull is complete
    float last_shot_time = -16.0f;  ///< game time the last shot started

    void on_create() override;
    void on_update() override;

    /// Fires one shot now (nothing while reloading or with an empty clip). Sets `last_shot_time`;
    /// the caller's shooting routine manages `shooting` and `done_shooting`.
    std::optional<NpcShot> fire_one_shot();
    /// Starts reloading now.
    void reload();
    int shots_fired() const { return shots_fired_; }

    static void reflect(Reflect<NpcWeapon>& r);

private:
    NpcBehaviour* shooter() const;
    Vec3 scattered(Vec3 direction);
    void damage_hit(Object& hit_object, Object* attacker, Vec3 direction, Collider* collider);
    void play_gunshot();
    /// A small flash at the soldier's muzzle and dust where the shot landed, for the player to see.
    void show_shot(ShotEffects& effects, const NpcShot& shot, const Object& shooter) const;

    Ref<AudioSource> gunshot_;
    int burst_fired_ = 0;   // shots of the current pull
    float reload_done_ = 0.0f;
    int shots_fired_ = 0;
};

}  // namespace rl
