/*
 * Turns hover, hold and selection flags into one of four states and multiplies a graphic's colour
 * by that state's tint. The handlers here change the flags and then call apply_tint(); a flag
 * changed without that call would not show. The graphic's untinted colour is kept apart, so
 * successive tints replace each other instead of piling up.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace rl {

Selectable::State Selectable::state() const {
    // The order is the priority. A press that slides off is no longer pressed, but stays
    // highlighted while selected.
    if (!is_interactable()) return State::disabled;
    if (held_ && hovered_) return State::pressed;
    if (hovered_ || selected_) return State::highlighted;
    return State::normal;
}

void Selectable::set_interactable(bool on) {
    interactable = on;
    // Otherwise turning it back on in the middle of a press would show it as pressed.
    if (!on) held_ = false;
    apply_tint();
}

UiRect* Selectable::rect() const { return get_component<UiRect>(); }

EventSystem* Selectable::events() const {
    Engine* e = object().engine();
    return e ? &e->system<EventSystem>() : nullptr;
}

void Selectable::on_enable() {
    if (EventSystem* e = events()) e->add(*this);
    apply_tint();
}

void Selectable::on_disable() {
    if (EventSystem* e = events()) e->remove(*this);
    // Cleared so that enabling it again does not start from an old hover or press.
    hovered_ = held_ = selected_ = false;
    apply_tint();
}

unsigned Selectable::pointer_events() const {
    return PointerEvent::enter | PointerEvent::exit | PointerEvent::down | PointerEvent::up;
}

void Selectable::on_pointer_enter(const PointerEventData&) { hovered_ = true, apply_tint(); }
void Selectable::on_pointer_exit(const PointerEventData&) { hovered_ = false, apply_tint(); }

void Selectable::on_pointer_down(const PointerEventData& data) {
    if (!is_interactable()) return;
    held_ = true;
    // A touch has no hover: it is over what it pressed.
    if (data.finger != kMousePointer) hovered_ = true;
    if (EventSystem* e = events()) e->select(this, false);
    apply_tint();
}

void Selectable::on_pointer_up(const PointerEventData& data) {
    // Done without asking is_interactable(), so a hold cannot outlast its release if the object
    // was turned off meanwhile.
    held_ = false;
    if (data.finger != kMousePointer) hovered_ = false;
    apply_tint();
}

Graphic* Selectable::tinted() const {
    if (Graphic* g = target_graphic.get()) return g;
    return get_component<Graphic>();
}

Vec4 Selectable::tint() const {
    switch (state()) {
        case State::normal: return normal_color;
        case State::highlighted: return highlighted_color;
        case State::pressed: return pressed_color;
        case State::disabled: return disabled_color;
    }
    return normal_color;
}

void Selectable::apply_tint() {
    Graphic* g = tinted();
    if (g == nullptr) return;
    if (tinted_.get() != g || g->color != applied_) {
        // A new graphic, or the game set its colour: that is the colour to tint from now on.
        tinted_ = g;
        base_color_ = g->color;
    }
    // A base of 0.5 under a tint of 0.8 gives 0.4. The next call finds 0.4 equal to applied_ and
    // so starts from 0.5 again, not from 0.4.
    const Vec4 wanted = base_color_ * tint();
    if (wanted != g->color) g->set_color(wanted);
    applied_ = wanted;
}

}  // namespace rl
