#pragma once
// Toggle: a switch that a click turns on or off; its check mark shows while it is on.
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rl {


class Toggle : public Selectable {
public:
    bool is_on = true;
    Ref<Graphic> graphic;      ///< the check mark, shown while on
    UiEvent on_value_changed;  ///< gets the new state (bool)

    /// Sets the state; on a change shows or hides the check mark and calls on_value_changed.
    void set_is_on(bool on);
    /// The same without calling on_value_changed (a menu restoring a stored choice).
    void set_is_on_without_notify(bool on);

    void on_enable() override;
    unsigned pointer_events() const override { return Selectable::pointer_events() | PointerEvent::click; }
    void on_pointer_click(const PointerEventData&) override;
    void on_submit() override;

    static void reflect(Reflect<Toggle>& r) {
        reflect_selectable(r);
        r.field("is_on", &Toggle::is_on)
            .field("graphic", &Toggle::graphic)
            .field("on_value_changed", &Toggle::on_value_changed)
            .method("set_is_on", &Toggle::set_is_on);
    }

private:
    void show_mark();
};

}  // namespace rl
