/*
 * Turns a press and a vertical drag into a zoom value and sends it to the object tagged "gun".
 * OnPointerDown() only arms the tracking; on_late_update() then feeds the touches, or the mouse in
 * the form of a touch, to follow(), which claims a finger, holds the player and sends values until
 * release() ends it. While no press is tracked, follow_scope() runs the other way and copies the
 * scope's value to the dial. Both directions draw through show_value(), which records what is on
 * display.
 */
#include "game/mission/radial_slider_zoom.h"

#include <span>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/kit/scope_aim.h"

namespace rl {
namespace {

constexpr float kArcDegrees = 155.0f;  // the dial turns this far at full zoom

}  // namespace

void radial_slider_zoom::on_create() {
    if (!player_obj.was_set()) player_obj = engine().find_with_tag("Player");
}

void radial_slider_zoom::OnPointerDown(const PointerEventData& eventData) {
    can_save_value = true;
    const InputSystem& input = engine().system<InputSystem>();
    mouse_press_ = eventData.finger == kMousePointer && input.touch_count() == 0;
    // Cleared so that the first mouse_touch() of this press reports began, the phase follow()
    // needs to claim a finger.
    mouse_was_down_ = false;
}

bool radial_slider_zoom::mouse_touch(Touch& out) {
    const InputSystem& input = engine().system<InputSystem>();
    const bool down = input.key("mouse left");
    // The frame in which the button comes up still passes, because mouse_was_down_ is true, and is
    // reported as ended.
    if (!down && !mouse_was_down_) return false;
    out.finger_id = kMousePointer;
    out.position = input.mouse_position();
    if (!mouse_was_down_) out.phase = TouchPhase::began;
    else if (!down) out.phase = TouchPhase::ended;
    else out.phase = out.position != mouse_last_ ? TouchPhase::moved : TouchPhase::stationary;
    mouse_was_down_ = down;
    mouse_last_ = out.position;
    return true;
}

void radial_slider_zoom::on_late_update() {
    if (!can_save_value) {
        follow_scope();
        return;
    }
    const InputSystem& input = engine().system<InputSystem>();
    Touch mouse;
    // Real touches take precedence over the mouse. The one-element span points at the local mouse,
    // which must therefore outlive the loop below.
    const std::span<const Touch> touches =
        input.touch_count() > 0 ? input.touches() : (mouse_press_ && mouse_touch(mouse) ? std::span<const Touch>(&mouse, 1)
                                                                                          : std::span<const Touch>());
    // A press is armed but there is nothing left to follow, so the player is let go here rather
    // than staying held.
    if (touches.empty()) {
        release();
        return;
    }
    for (const Touch& touch : touches) follow(touch);
}

void radial_slider_zoom::follow(const Touch& touch) {
    // Claims a finger only as it begins and only while none is held, so a second finger cannot
    // take over the drag.
    if (touch.phase == TouchPhase::began && slider_finger_id == -1) {
        slider_finger_id = touch.finger_id;
        if (Object* player = player_obj.get()) player->send_message("do_not_move", Value(touch.finger_id));
        if (!touch_start) {
            start_pos_val = touch.position.y;
            touch_start = true;
        }
    }
    if (touch.finger_id != slider_finger_id) return;
    if (touch.phase == TouchPhase::moved) {
        // Screen y grows upwards, so a downward drag is positive: from 400 to 300 gives 100, and a
        // value of 100 * 100 / 400 = 25.
        final_change = start_pos_val - touch.position.y;
        // A press at the very bottom edge leaves nothing to drag towards.
        _value = start_pos_val > 0.0f ? final_change * 100.0f / start_pos_val : 0.0f;
        value_change(_value);
        if (Object* gun = engine().find_with_tag("gun")) gun->send_message("fov_radial_slider_value", Value(_value));
    } else if (!touch_down(touch.phase)) {
        release();
    }
}

// Sends the counterpart of do_not_move. Any new way of ending a drag must come through here, or
// the player stays held and slider_finger_id blocks the next claim.
void radial_slider_zoom::release() {
    can_save_value = false;
    slider_finger_id = -1;
    mouse_press_ = false;
    mouse_was_down_ = false;
    if (Object* player = player_obj.get()) player->send_message("now_move");
}

void radial_slider_zoom::follow_scope() {
    const Object* player = player_obj.get();
    const ScopeAim* scope = player != nullptr ? player->get_component<ScopeAim>() : nullptr;
    if (scope == nullptr) return;
    const float value = scope->dial_value();
    // An exact comparison is enough, since shown_value_ is a plain copy of the value last drawn.
    if (value != shown_value_) show_value(value);
}

void radial_slider_zoom::value_change(float value) {
    if (value < 0.0f || value >= 100.0f) return;
    show_value(value);
}

void radial_slider_zoom::show_value(float value) {
    shown_value_ = value;
    // The fill is a share of the full circle. At value 50 it is 0.5 * 155 / 360, about 0.215, and
    // the knob turns by -77.5 degrees, so arc and knob cover the same angle.
    const float fill = value / 100.0f * kArcDegrees / 360.0f;
    if (ui::Image* arc = _bar.get()) arc->set_fill_amount(fill);
    if (Object* knob = button.get()) knob->transform().set_local_euler_angles(Vec3(0.0f, 0.0f, fill * -360.0f));
}

void radial_slider_zoom::reflect(Reflect<radial_slider_zoom>& r) {
    r.field("_bar", &radial_slider_zoom::_bar)
        .field("button", &radial_slider_zoom::button)
        .field("_value", &radial_slider_zoom::_value)
        .field("can_save_value", &radial_slider_zoom::can_save_value)
        .field("slider_finger_id", &radial_slider_zoom::slider_finger_id)
        .field("start_pos_val", &radial_slider_zoom::start_pos_val)
        .field("final_change", &radial_slider_zoom::final_change)
        .field("touch_start", &radial_slider_zoom::touch_start)
        .field("player_obj", &radial_slider_zoom::player_obj)
        .method("value_change", &radial_slider_zoom::value_change)
        .method("not_move_at_this_id", &radial_slider_zoom::not_move_at_this_id);
}

}  // namespace rl
