#pragma once
// Selectable: the base of what a player presses or moves (buttons, toggles, sliders). It tints a
// graphic by its state (normal, highlighted under the pointer or focused, pressed, disabled) and
// takes the focus that the keyboard and gamepad move between.
#include "platform/engine/reflect.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace rl {

class EventSystem;
class UiRect;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> target_graphic;  ///< tinted by the state; unset: the Graphic on its own object
    Vec4 normal_color{1.0f};
    Vec4 highlighted_color{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    enum class State { normal, highlighted, pressed, disabled };
    State state() const;
    /// Interactable, enabled and on an object that shows.
    bool is_interactable() const { return interactable && is_active_and_enabled(); }
    void set_interactable(bool on);
    bool is_selected() const { return selected_; }
    UiRect* rect() const;

    void on_enable() override;
    void on_disable() override;
    void on_update() override { apply_tint(); }

    unsigned pointer_events() const override;
    void on_pointer_enter(const PointerEventData&) override;
    void on_pointer_exit(const PointerEventData&) override;
    void on_pointer_down(const PointerEventData&) override;
    void on_pointer_up(const PointerEventData&) override;

    // ---- from the event system ----
    /// `shown` is false for a focus taken by a press: the keys go on from it, but a mouse that
    /// moves away leaves no highlight behind.
    virtual void on_select(bool shown) { selected_ = shown, apply_tint(); }
    virtual void on_deselect() { selected_ = false, apply_tint(); }
    /// Enter or A while it has the focus.
    virtual void on_submit() {}
    /// An arrow or d-pad press while it has the focus; true when it used it (a slider's value),
    /// false to let the focus move on.
    virtual bool on_move(FocusDirection) { return false; }

    /// The fields every selectable shares, for the reflect() of each kind.
    template <class T>
    static void reflect_selectable(Reflect<T>& r) {
        r.field("interactable", &Selectable::interactable)
            .field("target_graphic", &Selectable::target_graphic)
            .field("normal_color", &Selectable::normal_color)
            .field("highlighted_color", &Selectable::highlighted_color)
            .field("pressed_color", &Selectable::pressed_color)
            .field("disabled_color", &Selectable::disabled_color)
            .method("set_interactable", &Selectable::set_interactable);
    }

protected:
    EventSystem* events() const;
    void apply_tint();

private:
    Graphic* tinted() const;
    Vec4 tint() const;

    bool hovered_ = false;
    bool held_ = false;
    bool selected_ = false;
    Ref<Graphic> tinted_;
    Vec4 base_color_{1.0f};   // the graphic's own colour, which the tint multiplies
    Vec4 applied_{-1.0f};     // what the tint last wrote, to notice the game changing the colour
};

}  // namespace rl
