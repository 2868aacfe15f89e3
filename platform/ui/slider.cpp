/*
 * Turns presses, drags and arrow keys into a value and mirrors that value in the anchors of two
 * rects. Pointer input goes through follow(), which finds the position as a share of the track,
 * while on_move() adds a step to the value. Both end in set_value(), which clamps, places the
 * rects and notifies only on a change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace rl {

float Slider::clamped(float v) const {
    // std::clamp needs its bounds in order, and min_value may be the larger of the two.
    const float lo = std::min(min_value, max_value);
    const float hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
    const float before = value;
    set_value_without_notify(v);
    if (value != before) on_value_changed.invoke(Value(value));
}

void Slider::set_value_without_notify(float v) {
    value = clamped(v);
    place_rects();
}

float Slider::normalized_value() const {
    // An empty range would divide by zero. A descending range works: from 10 to 0, a value of 7
    // gives -3 / -10 = 0.3.
    if (max_value == min_value) return 0.0f;
    return clamp01((value - min_value) / (max_value - min_value));
}

void Slider::set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * clamp01(t)); }

void Slider::on_enable() {
    Selectable::on_enable();
    // Brings a value written straight to the field into range and places the rects, without firing
    // the event.
    set_value_without_notify(value);
}

unsigned Slider::pointer_events() const {
    return Selectable::pointer_events() | PointerEvent::begin_drag | PointerEvent::drag;
}

void Slider::on_pointer_down(const PointerEventData& data) {
    Selectable::on_pointer_down(data);
    follow(data);
}

bool Slider::on_move(FocusDirection d) {
    if (!is_interactable()) return false;
    const bool along = vertical() ? (d == FocusDirection::up || d == FocusDirection::down)
                                  : (d == FocusDirection::left || d == FocusDirection::right);
    if (!along) return false;
    // Reversal flips the sense, so on right_to_left a left press is forward. The press counts as
    // used even at the end of the range, which keeps the focus here.
    const bool forward = (d == FocusDirection::right || d == FocusDirection::up) != reversed();
    const float step = whole_numbers ? 1.0f : (max_value - min_value) * 0.1f;
    set_value(value + (forward ? step : -step));
    return true;
}

/// The rect the fill and the handle move in: the handle's parent, the fill's parent, or its own.
UiRect* Slider::track() const {
    for (const Ref<UiRect>* part : {&handle_rect, &fill_rect}) {
        if (UiRect* r = part->get(); r && r->object().parent()) {
            if (UiRect* parent = r->object().parent()->get_component<UiRect>()) return parent;
        }
    }
    return get_component<UiRect>();
}

void Slider::follow(const PointerEventData& data) {
    if (!is_interactable()) return;
    UiRect* along = track();
    if (along == nullptr) return;
    const Canvas* canvas = along->canvas();
    const float scale = canvas ? canvas->scale_factor() : 1.0f;
    // From screen pixels to canvas units, then into the track's own space, where a box starting at
    // -100 with size 200 puts a local 50 at 0.75, or 0.25 when reversed.
    const Vec2 local = along->to_canvas().inverse().apply(data.position / scale);
    const UiBox box = along->rect();
    const int axis = vertical() ? 1 : 0;
    if (box.size[axis] <= 0.0f) return;
    const float t = clamp01((local[axis] - box.min[axis]) / box.size[axis]);
    set_normalized_value(reversed() ? 1.0f - t : t);
}

void Slider::place_rects() {
    const float t = normalized_value();
    const int axis = vertical() ? 1 : 0;
    // Only the sliding axis changes. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
    // reversed, and the handle's two anchors meet at the moving edge.
    if (UiRect* fill = fill_rect.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        if (reversed()) lo[axis] = 1.0f - t;
        else hi[axis] = t;
        fill->set_anchor_min(lo);
        fill->set_anchor_max(hi);
    }
    if (UiRect* handle = handle_rect.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
        handle->set_anchor_min(lo);
        handle->set_anchor_max(hi);
    }
}

}  // namespace rl
