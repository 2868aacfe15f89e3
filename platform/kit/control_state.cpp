/*
 * Holds the virtual axes as a short list searched by name, and clears the input that must last one
 * frame only. Held flags, movement, lean and the other axes keep their values until they are
 * written again.
 */
#include "platform/kit/control_state.h"

namespace rl {

const ControlState::AxisNames& ControlState::axis_names() {
    static const AxisNames names;
    return names;
}

float ControlState::axis(NameId name) const {
    for (const auto& [axis_name, value] : axes_) {
        if (axis_name == name) return value;
    }
    return 0.0f;
}

void ControlState::set_axis(NameId name, float value) {
    for (auto& [axis_name, stored] : axes_) {
        if (axis_name == name) {
            stored = value;
            return;
        }
    }
    // Reached only on a name's first write, so each name has one entry and axis() can stop at the
    // first match.
    axes_.emplace_back(name, value);
}

void ControlState::clear_frame_input() {
    fire_pressed = aim_pressed = zoom_in_pressed = zoom_out_pressed = false;
    crouch_pressed = prone_pressed = jump_pressed = use_pressed = reload_pressed = false;
    next_weapon_pressed = previous_weapon_pressed = melee_pressed = toggle_camera_pressed = false;
    look_x = look_y = 0.0f;
    set_axis(axis_names().scroll_wheel, 0.0f);
}

}  // namespace rl
