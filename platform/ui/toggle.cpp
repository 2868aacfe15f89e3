/*
 * Flips a state on click or submit, keeps the mark's enabled flag equal to it, and notifies only
 * through set_is_on().
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace rl {

void Toggle::on_enable() {
    Selectable::on_enable();
    // Brings the mark in line with the stored state without notifying.
    show_mark();
}

void Toggle::set_is_on(bool on) {
    if (on == is_on) return;
    set_is_on_without_notify(on);
    on_value_changed.invoke(Value(is_on));
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on = on;
    show_mark();
}

void Toggle::show_mark() {
    if (Graphic* mark = graphic.get()) mark->set_enabled(is_on);
}

void Toggle::on_pointer_click(const PointerEventData&) { on_submit(); }

void Toggle::on_submit() {
    if (is_interactable()) set_is_on(!is_on);
}

}  // namespace rl
