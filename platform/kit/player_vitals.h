#pragma once
// The player's hit points and death. Starting hit points come from the stored armour; on
// death the mission manager is told with the named message "CallGameFail". It also holds the
// zoomed flag, the weapon object, and the use command: the use control aimed at a soldier of
// the player's side gives that soldier its follow-or-stay order.
#include "platform/engine/reflect.h"

namespace rl {

class ControlState;
class WeaponUnit;

class PlayerVitals : public Component {
public:
    static constexpr float kDefaultArmour = 100.0f;

    Ref<Object> mission_manager;    ///< receives "CallGameFail" when the player dies
    Ref<Object> weapon_object;      ///< carries the WeaponRack (and WeaponSway); unset: tagged "gun"
    Ref<Object> camera;             ///< the view the use command aims along; unset: tagged "MainCamera"
    Ref<ControlState> controls;     ///< unset: the ControlState on the player
    float hit_points = 100.0f;
    float max_hit_points = 200.0f;  ///< twice the starting hit points
    float medic_kit_heal = 100.0f;  ///< hit points one medic kit gives back (up to the maximum)
    float use_range = 3.0f;         ///< how far the use command reaches, units
    int use_mask = -257;            ///< layers the use command tests (all but the player's 8)
    bool detach_at_start = false;   ///< the player's object normally has no parent
    bool zoomed = false;            ///< the scope is zoomed (kept by ScopeAim)

    void on_start() override;
    void on_update() override;
    /// Lowers the hit points; the first time they reach 0 the player dies.
    void apply_damage(float amount);
    /// Heals by one medic kit, up to the maximum; the dead stay dead.
    void use_medic_kit();
    /// The use command: a soldier of the player's side in front, within reach, is ordered.
    void use();
    bool dead() const { return dead_; }
    /// The rack's current weapon, or nullptr.
    WeaponUnit* current_weapon() const;

    static void reflect(Reflect<PlayerVitals>& r) {
        r.field("mission_manager", &PlayerVitals::mission_manager)
            .field("weapon_object", &PlayerVitals::weapon_object)
            .field("camera", &PlayerVitals::camera)
            .field("medic_kit_heal", &PlayerVitals::medic_kit_heal)
            .field("use_range", &PlayerVitals::use_range)
            .field("detach_at_start", &PlayerVitals::detach_at_start)
            .method("apply_damage", &PlayerVitals::apply_damage)
            .method("use_medic_kit", &PlayerVitals::use_medic_kit)
            .method("use", &PlayerVitals::use);
    }

private:
    void die();
    bool dead_ = false;
};

}  // namespace rl
