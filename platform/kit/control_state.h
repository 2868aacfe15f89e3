#pragma once
// The player's input of this frame, as the input layer (keys, mouse, touch controls) fills it
// before the updates. "Held" flags last while the control is down; "pressed" flags are true
// for the one frame in which it went down and are cleared after every update has seen them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"

namespace rl {

class ControlState : public Component {
public:
    // ---- axes ----
    float move_x = 0.0f;   ///< strafe, -1 (left) .. 1 (right)
    float move_y = 0.0f;   ///< walk, -1 (back) .. 1 (forward)
    float look_x = 0.0f;   ///< look turn this frame, degrees at sensitivity 1 (right is positive)
    float look_y = 0.0f;   ///< look tilt this frame, degrees at sensitivity 1 (up is positive)
    float lean = 0.0f;     ///< -1 lean left .. 1 lean right

    // ---- held ----
    bool fire_held = false;
    bool aim_held = false;
    bool sprint_held = false;
    bool grenade_held = false;
    bool toggle_camera_held = false;

    // ---- pressed this frame ----
    bool fire_pressed = false;
    bool aim_pressed = false;            ///< zooms the scope while held (toggles it when let go at once)
    bool zoom_in_pressed = false;        ///< one zoom step in
    bool zoom_out_pressed = false;       ///< one zoom step out
    bool crouch_pressed = false;         ///< toggles crouching
    bool prone_pressed = false;          ///< toggles lying prone
    bool jump_pressed = false;
    bool use_pressed = false;
    bool reload_pressed = false;
    bool next_weapon_pressed = false;
    bool previous_weapon_pressed = false;
    bool melee_pressed = false;
    bool toggle_camera_pressed = false;

    /// The virtual axes the controls write every frame, interned once.
    struct AxisNames {
        NameId move_x{"Joystick Move X"};
        NameId move_y{"Joystick Move Y"};
        NameId scroll_wheel{"Mouse Scroll Wheel"};
    };
    static const AxisNames& axis_names();

    /// A virtual axis by name ("Joystick Move X", "Joystick Move Y", "Mouse Scroll Wheel");
    /// 0 for an axis nobody has set. Every-frame readers keep the interned name.
    float axis(NameId name) const;
    float axis(std::string_view name) const { return axis(NameId(name)); }
    /// Sets a virtual axis; the touch controls and the mouse wheel write them every frame.
    void set_axis(NameId name, float value);
    void set_axis(std::string_view name, float value) { set_axis(NameId(name), value); }

    /// Clears the one-frame presses and the look and wheel deltas.
    void clear_frame_input();
    void on_late_update() override { clear_frame_input(); }

    static void reflect(Reflect<ControlState>& r) {
        r.field("move_x", &ControlState::move_x)
            .field("move_y", &ControlState::move_y)
            .field("sprint_held", &ControlState::sprint_held);
    }

private:
    std::vector<std::pair<NameId, float>> axes_;
};

/// A kit component of the player: on `from`'s object or its parents, else on the object
/// tagged "Player" or below it; nullptr when there is none.
template <class T>
T* player_component(const Component& from) {
    if (T* own = from.get_component_in_parent<T>()) return own;
    Object* player = from.engine().find_with_tag("Player");
    return player != nullptr ? player->get_component_in_children<T>() : nullptr;
}

}  // namespace rl
