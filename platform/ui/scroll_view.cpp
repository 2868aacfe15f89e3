/*
 * Feeds pointer events and frame time to the motion and writes the resulting offset to the
 * content's anchored position. Whatever moves the content runs sync() first, to take in outside
 * moves and the current rect sizes, then changes the motion, then calls apply(). The motion works
 * in the viewport's own units, so pointer positions and content corners are converted into them.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace rl {
namespace {

/// The axis-aligned box of a rect in another rect's own units.
ScrollBox box_in(const UiRect& rect, const UiRect& space) {
    const Affine2D to_space = rect.to_canvas().then(space.to_canvas().inverse());
    const UiBox own = rect.rect();
    ScrollBox box{Vec2(1e30f), Vec2(-1e30f)};
    // All four corners are needed because under a rotation any of them may be the outermost; the
    // huge inverted start box gives way to the first one.
    for (const Vec2 corner : {own.min, own.max(), Vec2(own.min.x, own.max().y), Vec2(own.max().x, own.min.y)}) {
        const Vec2 p = to_space.apply(corner);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

}  // namespace

ScrollSettings ScrollView::settings() const {
    ScrollSettings s;
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.movement = scroll_movement_from(movement_type);
    s.elasticity = elasticity;
    s.inertia = inertia;
    s.deceleration_rate = deceleration_rate;
    return s;
}

UiRect* ScrollView::view() const {
    if (UiRect* v = viewport.get()) return v;
    return get_component<UiRect>();
}

bool ScrollView::sync() {
    UiRect* c = content.get();
    UiRect* v = view();
    if (c == nullptr || v == nullptr) return false;
    // A position other than the one apply() last wrote was set by someone else; taking it over
    // here keeps the motion from dragging the content back.
    if (!has_applied_ || c->anchored_position != applied_) {
        motion_.follow(c->anchored_position);
        applied_ = c->anchored_position;
        has_applied_ = true;
    }
    // The content's box where its anchored position is zero (the list may have grown).
    ScrollBox at_zero = box_in(*c, *v);
    // Content seen at -150..150 with an offset of -150 is stored as 0..300, so the bounds stay put
    // while the list scrolls.
    at_zero.min -= c->anchored_position;
    at_zero.max -= c->anchored_position;
    const UiBox own = v->rect();
    motion_.set_bounds(at_zero, {own.min, own.max()});
    // Where the list starts is no change to report.
    if (!has_reported_) reported_ = motion_.normalized_position(), has_reported_ = true;
    return true;
}

Vec2 ScrollView::view_point(Vec2 screen) const {
    // Used without a null test: callers must have had true from sync() first.
    const UiRect* v = view();
    const Canvas* canvas = v->canvas();
    const float scale = canvas ? canvas->scale_factor() : 1.0f;
    // Pixels become canvas units before the inverse transform: at a scale factor of 2, pixel 400
    // is unit 200.
    return v->to_canvas().inverse().apply(screen / scale);
}

void ScrollView::apply() {
    UiRect* c = content.get();
    if (c == nullptr) return;
    const Vec2 p = motion_.position();
    if (p != c->anchored_position) c->set_anchored_position(p);
    applied_ = p;
    const Vec2 n = motion_.normalized_position();
    if (n != reported_) {
        // Stored before the handlers run, so one that moves the list again is compared with the
        // new value. With both axes on, a sideways change fires the event too, but the vertical
        // value is sent.
        reported_ = n;
        on_value_changed.invoke(Value(vertical ? n.y : n.x));
    }
}

Vec2 ScrollView::normalized_position() {
    sync();
    return motion_.normalized_position();
}

void ScrollView::set_normalized_position(Vec2 position) {
    if (!sync()) return;
    motion_.set_normalized_position(position);
    apply();
}

// Ends the drag without firing on_drag_ended; the later release finds no drag and fires nothing
// either.
void ScrollView::stop_drag() { motion_.end_drag(); }

void ScrollView::on_disable() { stop_drag(); }

void ScrollView::on_late_update() {
    if (!sync()) return;
    // Real time: a list still glides and springs back while the game is stopped behind a menu.
    motion_.step(time().unscaled_delta_time(), settings());
    apply();
}

void ScrollView::on_begin_drag(const PointerEventData& data) {
    if (!sync()) return;
    motion_.begin_drag(view_point(data.position));
    on_drag_begun.invoke();
}

void ScrollView::on_drag(const PointerEventData& data) {
    // After stop_drag() the pointer may still be down, so its further moves are ignored until a
    // new drag begins.
    if (!motion_.dragging() || !sync()) return;
    motion_.drag(view_point(data.position), settings());
    apply();
    on_dragged.invoke();
}

void ScrollView::on_end_drag(const PointerEventData&) {
    if (!motion_.dragging()) return;
    motion_.end_drag();
    on_drag_ended.invoke();
}

void ScrollView::on_scroll(const PointerEventData& data) {
    if (motion_.dragging() || !sync()) return;
    Vec2 p = motion_.position();
    // Wheel up shows what is above: the content goes down (or, for a sideways list, right).
    if (vertical) p.y -= data.scroll * scroll_sensitivity;
    else if (horizontal) p.x += data.scroll * scroll_sensitivity;
    motion_.follow(p);
    // Under the wheel an elastic list stops at its bound as well: with the highest offset at 0, a
    // step to 20 is put back to 0.
    if (scroll_movement_from(movement_type) != ScrollMovement::unrestricted) motion_.follow(p + motion_.overshoot(p));
    apply();
}

}  // namespace rl
