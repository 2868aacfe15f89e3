#pragma once
// The bullet camera: when the player's shot kills the last soldier of the level, time slows and
// the view rides behind the bullet to the soldier, holds on the fall for a moment, and returns
// to the player. A click, a key or a touch skips it. Whether it plays is the run's choice
// (BulletCamChoice); without one installed it plays.
#include <memory>
#include <vector>

#include "game/mission/landed_shot_watch.h"
#include "platform/engine/reflect.h"
#include "platform/kit/weapon_rack.h"
#include "platform/render/shot_effects.h"

namespace rl {

class EnemyWaveSystem;
class ScopeAim;

/// Installed by the app from its options: off with --no-bullet-cam, and in headless runs unless --bullet-cam.
struct BulletCamChoice {
    bool on = true;
    static std::unique_ptr<BulletCamChoice> make_fallback() { return std::make_unique<BulletCamChoice>(); }
};

class BulletCam : public Component {
public:
    // After the player camera and everything else that places the view.
    static constexpr int execution_order = 1000;

    Ref<WeaponRack> rack;               ///< unset: on the object tagged "gun" once it shows
    Ref<EnemyWaveSystem> wave_system;   ///< unset: on the object tagged "wavesystem"
    Ref<Object> view;                   ///< the main camera; unset: the object tagged "MainCamera"
    Ref<Object> bullet;                 ///< a hidden object drawn as the flying bullet
    Ref<Object> view_model;             ///< the rifle in the hands, hidden while the camera rides
    std::vector<Ref<Object>> hide_during;  ///< the crosshair and the like, hidden while it plays
    Ref<Object> hud;                    ///< the in-play panel: hidden while it plays, then shown as it was
    float time_scale = 0.2f;            ///< game speed while it plays
    float flight_seconds = 1.4f;        ///< real seconds the bullet takes to the soldier
    float hold_seconds = 0.9f;          ///< real seconds on the soldier after the hit
    float follow_distance = 0.7f;       ///< units behind the bullet
    float side_offset = 0.12f;          ///< units to the right of its path
    float rise = 0.08f;                 ///< units above its path
    float tracer_length = 2.5f;         ///< units of the glowing streak behind the bullet

    void on_start() override;
    void on_late_update() override;
    void on_destroy() override;

    bool playing() const { return playing_; }

    static void reflect(Reflect<BulletCam>& r);

private:
    bool last_kill(const LandedShot& shot) const;
    void start(const LandedShot& shot);
    void ride();
    void finish();
    bool skip_asked() const;
    /// The rifle in the hands and the objects hidden while it plays.
    void show_player_view(bool shown) const;
    void hide_hud();
    void restore_hud();
    /// The other panels the in-play panel's canvas shows now.
    std::vector<Handle> shown_beside_hud() const;
    /// The streak behind the bullet, from its start up to `at`.
    void trace(Vec3 at, Vec3 direction);
    void end_trace();

    LandedShotWatch shots_;
    bool playing_ = false;
    float elapsed_ = 0.0f;  // real seconds since it started
    Vec3 from_{0.0f}, to_{0.0f};
    TracerId tracer_;
    Vec3 saved_position_{0.0f};
    Quat saved_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hud_hidden_ = false;         // whether the ride hid a shown in-play panel
    std::vector<Handle> shown_with_hud_;  // what else the canvas showed as the ride hid it
};

}  // namespace rl
