#pragma once
// Button: a click (a tap released on it, Enter or A while focused) calls what the scene bound
// to on_click. A back button is also pressed by Escape or B while it shows.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rl {

class Button : public Selectable {
public:
    UiEvent on_click;
    bool back_button = false;  ///< Escape and B press it while it shows

    /// Calls on_click when interactable.
    void press();

    unsigned pointer_events() const override { return Selectable::pointer_events() | PointerEvent::click; }
    void on_pointer_click(const PointerEventData&) override { press(); }
    void on_submit() override { press(); }

    static void reflect(Reflect<Button>& r) {
        reflect_selectable(r);
        r.field("on_click", &Button::on_click).field("back_button", &Button::back_button).method("press", &Button::press);
    }
};

}  // namespace rl
