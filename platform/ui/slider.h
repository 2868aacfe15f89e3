#pragma once
// Slider: a value between min_value and max_value that a press or a drag along it sets, and the
// arrows or d-pad step while it has the focus. Its fill rect grows from the start to the value
// and its handle rect sits at the value.
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class Slider : public Selectable {
public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    float value = 0.0f;
    Ref<UiRect> fill_rect;
    Ref<UiRect> handle_rect;
    /// "left_to_right", "right_to_left", "bottom_to_top" or "top_to_bottom".
    std::string direction = "left_to_right";
    UiEvent on_value_changed;  ///< gets the new value (float)

    /// Clamps (and rounds, for whole numbers); on a change moves the fill and the handle and
    /// calls on_value_changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    /// The value as a share of the range, 0..1.
    float normalized_value() const;
    void set_normalized_value(float t);

    void on_enable() override;
    unsigned pointer_events() const override;
    void on_pointer_down(const PointerEventData& data) override;
    void on_begin_drag(const PointerEventData& data) override { follow(data); }
    void on_drag(const PointerEventData& data) override { follow(data); }
    bool on_move(FocusDirection direction) override;

    static void reflect(Reflect<Slider>& r) {
        reflect_selectable(r);
        r.field("min_value", &Slider::min_value)
            .field("max_value", &Slider::max_value)
            .field("whole_numbers", &Slider::whole_numbers)
            .field("value", &Slider::value)
            .field("fill_rect", &Slider::fill_rect)
            .field("handle_rect", &Slider::handle_rect)
            .field("direction", &Slider::direction)
            .field("on_value_changed", &Slider::on_value_changed)
            .method("set_value", &Slider::set_value);
    }

private:
    float clamped(float v) const;
    bool vertical() const { return direction == "bottom_to_top" || direction == "top_to_bottom"; }
    bool reversed() const { return direction == "right_to_left" || direction == "top_to_bottom"; }
    void follow(const PointerEventData& data);
    void place_rects();
    UiRect* track() const;
};

}  // namespace rl
