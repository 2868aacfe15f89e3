#pragma once
// ScrollView: a list whose content rect the player drags inside a viewport that clips it. After
// a release the content glides on (inertia) and springs back inside its bounds (elastic) or
// stops at them (clamped). Its begin-drag, drag and end-drag events call what the scene bound,
// so the list's own helpers can stand still while the player drags.
#include <string>

#include "platform/ui/clipper.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/scroll_motion.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"

namespace rl {

class ScrollView : public Component, public PointerHandler, public Clipper {
public:
    Ref<UiRect> content;
    Ref<UiRect> viewport;       ///< unset: its own rect
    bool horizontal = true;
    bool vertical = true;
    std::string movement_type = "elastic";  ///< "elastic", "clamped" or "unrestricted"
    float elasticity = 0.1f;                ///< seconds the spring takes, about
    bool inertia = true;
    float deceleration_rate = 0.135f;       ///< share of the glide speed left after a second
    float scroll_sensitivity = 20.0f;       ///< canvas units per wheel step
    UiEvent on_value_changed;               ///< gets the normalized position along its axis (float)
    UiEvent on_drag_begun;   ///< the player took hold of the list
    UiEvent on_dragged;      ///< every move of the drag
    UiEvent on_drag_ended;   ///< the player let go

    /// 0..1 on each axis: x 0 shows the left end, y 1 the top end.
    Vec2 normalized_position();
    void set_normalized_position(Vec2 position);
    Vec2 velocity() const { return motion_.velocity(); }
    bool dragging() const { return motion_.dragging(); }
    /// Ends a drag at once (the view is hidden or the drag was taken away).
    void stop_drag();

    void on_disable() override;
    void on_late_update() override;

    unsigned pointer_events() const override { return PointerEvent::any_drag | PointerEvent::scroll; }
    void on_begin_drag(const PointerEventData& data) override;
    void on_drag(const PointerEventData& data) override;
    void on_end_drag(const PointerEventData& data) override;
    void on_scroll(const PointerEventData& data) override;

    bool clips() const override { return is_active_and_enabled(); }

    static void reflect(Reflect<ScrollView>& r) {
        r.field("content", &ScrollView::content)
            .field("viewport", &ScrollView::viewport)
            .field("horizontal", &ScrollView::horizontal)
            .field("vertical", &ScrollView::vertical)
            .field("movement_type", &ScrollView::movement_type)
            .field("elasticity", &ScrollView::elasticity)
            .field("inertia", &ScrollView::inertia)
            .field("deceleration_rate", &ScrollView::deceleration_rate)
            .field("scroll_sensitivity", &ScrollView::scroll_sensitivity)
            .field("on_value_changed", &ScrollView::on_value_changed)
            .field("on_drag_begun", &ScrollView::on_drag_begun)
            .field("on_dragged", &ScrollView::on_dragged)
            .field("on_drag_ended", &ScrollView::on_drag_ended);
    }

private:
    ScrollSettings settings() const;
    UiRect* view() const;
    /// Brings the motion up to date with the rects (someone may have moved the content).
    bool sync();
    /// A screen point in the viewport's own units.
    Vec2 view_point(Vec2 screen) const;
    void apply();

    ScrollMotion motion_;
    Vec2 applied_{0.0f};
    Vec2 reported_{-1.0f};
    bool has_applied_ = false;
    bool has_reported_ = false;
};

}  // namespace rl
