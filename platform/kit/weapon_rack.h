#pragma once
// The player's weapons, on the weapon object. At start it selects the weapon at the stored
// position "MyWeapon" of its order; the next and previous controls walk the owned weapons and
// store the new position. Only the current weapon's object is shown. It passes the fire and
// reload controls to the current weapon and the zoom dial's value to the scope; a switch
// leaves the scope's zoom.
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/kit/weapon_unit.h"

namespace rl {

class ControlState;
class LookInput;
class ScopeAim;

/// The last of the player's shots that struck a soldier, for hit markers and kill cameras.
struct LandedShot {
    int count = 0;             ///< shots landed since start; a change means a new one
    bool head = false;         ///< it hit the head
    bool killed = false;       ///< it killed the soldier
    Vec3 from{0.0f};           ///< where the shot started (the view)
    Vec3 point{0.0f};          ///< where it struck
    Ref<Object> target;        ///< the soldier's object (the one with its CharacterHealth)
};

class WeaponRack : public Component {
public:
    std::vector<Ref<WeaponUnit>> weapon_order;  ///< empty: the weapon units below it, in order
    Ref<Object> camera;                         ///< the view shots start from; unset: tagged "MainCamera"
    Ref<ControlState> controls;                 ///< unset: the ControlState on the player
    Ref<LookInput> look;                        ///< takes the recoil; unset: the one on the camera's parent
    Ref<ScopeAim> scope;                        ///< unset: the ScopeAim on the player

    // ---- state ----
    int current_position = -1;                  ///< index into weapon_order; -1 before start
    float switch_time = 0.0f;                   ///< game time of the last weapon switch
    bool offhand_throw_active = false;          ///< no off-hand throws in the game: stays false
    LandedShot landed;                          ///< the last shot that struck a soldier

    void on_start() override;
    void on_update() override;

    /// The weapon in hand, or nullptr.
    WeaponUnit* current_weapon() const;
    /// Takes the weapon at `position` of the order in hand (without storing it).
    void select(int position);
    /// The next or previous owned weapon, stored as "MyWeapon".
    void next_weapon();
    void previous_weapon();
    /// The zoom dial's value, passed to the scope.
    void fov_radial_slider_value(float value);

    static void reflect(Reflect<WeaponRack>& r) {
        r.field("weapon_order", &WeaponRack::weapon_order)
            .field("camera", &WeaponRack::camera)
            .method("next_weapon", &WeaponRack::next_weapon)
            .method("previous_weapon", &WeaponRack::previous_weapon)
            .method("fov_radial_slider_value", &WeaponRack::fov_radial_slider_value);
    }

private:
    void step(int direction);
};

}  // namespace rl
