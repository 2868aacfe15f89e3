#pragma once
// The touch zoom dial: a finger pressed on the dial and dragged down turns its knob and sets the
// scope's zoom, from nothing at the first press height to the full zoom at the screen's bottom
// edge. While the finger is on it the player's walk is held. On a desktop without touches the
// mouse drags it the same way. Between drags the knob shows the zoom in force, so a zoom left
// by a key, a weapon switch or a pause turns it back.
#include "platform/engine/reflect.h"
#include "platform/input/touch.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"

namespace rl {

class radial_slider_zoom : public Component, public PointerHandler {
public:
    Ref<ui::Image> _bar;        ///< the dial's arc
    Ref<Object> button;         ///< the knob, turned about z
    float _value = 0.0f;        ///< the last dial value, 0 at the press height, 100 at the bottom edge
    bool can_save_value = false;  ///< a press on the dial is being followed
    int slider_finger_id = -1;  ///< the tracked finger; -1 none
    float start_pos_val = 0.0f; ///< pixels, the screen height of the first press
    float final_change = 0.0f;  ///< pixels dragged down from the first press
    bool touch_start = false;   ///< the first press height is taken (never cleared)
    Ref<Object> player_obj;     ///< the object tagged "Player"

    void on_create() override;
    void on_late_update() override;

    unsigned pointer_events() const override { return PointerEvent::down; }
    void on_pointer_down(const PointerEventData& data) override { OnPointerDown(data); }
    void OnPointerDown(const PointerEventData& eventData);
    /// The dial's look for a value in 0..100; other values leave it as it is.
    void value_change(float value);
    void not_move_at_this_id(int) {}

    static void reflect(Reflect<radial_slider_zoom>& r);

private:
    void follow(const Touch& touch);
    void release();
    void show_value(float value);
    /// Turns the knob to the player's scope's zoom when it was changed by other means.
    void follow_scope();
    /// The mouse as one finger, for a press that came from the mouse; false when it is not down.
    bool mouse_touch(Touch& out);

    bool mouse_press_ = false;  // the press came from the mouse and no touch screen is in use
    bool mouse_was_down_ = false;
    Vec2 mouse_last_{0.0f};
    float shown_value_ = 0.0f;  // the value the knob and arc show
};

}  // namespace rl
