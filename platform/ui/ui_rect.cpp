/*
 * Holds the 2D map arithmetic and the position queries of an interface rectangle. The layout
 * itself is UiSystem's work: it writes rect_, to_canvas_ and laid_out_, and the queries here first
 * let it serve pending marks, so a setter's effect shows at once. A field written directly sets no
 * mark and shows after the next full layout pass.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace rl {

// The columns go through outer's linear part only, the origin through the whole map. With origin
// (1, 2) and an outer map of scale 2 and origin (10, 0), the new origin is (12, 4).
Affine2D Affine2D::then(const Affine2D& outer) const {
    return {outer.x * x.x + outer.y * x.y, outer.x * y.x + outer.y * y.y, outer.apply(origin)};
}

Affine2D Affine2D::inverse() const {
    const float det = x.x * y.y - y.x * x.y;
    if (std::abs(det) < 1e-12f) return {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f)};  // a zero scale hides it
    const Vec2 ix{y.y / det, -x.y / det};
    const Vec2 iy{-y.x / det, x.x / det};
    // Undoes the translation in the inverted axes: scale 2 with origin (10, 0) inverts to scale
    // 0.5 with origin (-5, 0).
    return {ix, iy, -(ix * origin.x + iy * origin.y)};
}

UiRect::UiRect() { skip_frame_hooks(); }

void UiRect::set_size(Vec2 size) {
    const Object* parent = object().parent();
    const UiRect* parent_rect = parent ? parent->get_component<UiRect>() : nullptr;
    const Canvas* parent_canvas = parent ? parent->get_component<Canvas>() : nullptr;
    const Vec2 parent_size = parent_rect     ? parent_rect->rect().size
                             : parent_canvas ? parent_canvas->size()
                                             : Vec2(0.0f);
    // Solves the layout's size formula for size_delta: in a parent 400 wide with anchors 0.25 and
    // 0.75, a width of 300 needs 300 - 200 = 100.
    set_size_delta(size - (anchor_max - anchor_min) * parent_size);
}

void UiRect::mark_dirty() {
    if (Engine* e = object().engine()) e->system<UiSystem>().mark_layout_dirty();
}

// The snapshot lay_out stores in laid_out_. inputs_changed compares the same values one by one, so
// a new layout input has to be added in both places.
UiRect::Inputs UiRect::inputs() const {
    const Transform& t = object().transform();
    return {anchor_min, anchor_max,       pivot, anchored_position, size_delta, t.local_position(),
            t.local_scale(), t.local_rotation(), object().parent()};
}

void UiRect::refresh_layout() const {
    if (Engine* e = object().engine()) e->system<UiSystem>().layout_if_marked();
}

UiBox UiRect::rect() const {
    refresh_layout();
    return rect_;
}

Affine2D UiRect::to_canvas() const {
    refresh_layout();
    return to_canvas_;
}

PixelRect UiRect::screen_rect() const {
    refresh_layout();
    const Canvas* c = canvas();
    const float scale = c ? c->scale_factor() : 1.0f;
    // Opposite extremes, so the first corner sets both bounds. A 100 by 100 square turned by 45
    // degrees gets bounds about 141 wide.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2 corner : {rect_.min, Vec2(rect_.max().x, rect_.min.y), rect_.max(), Vec2(rect_.min.x, rect_.max().y)}) {
        const Vec2 p = to_canvas_.apply(corner) * scale;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiRect::contains_screen_point(Vec2 point) const {
    refresh_layout();
    const Canvas* c = canvas();
    const float scale = c ? c->scale_factor() : 1.0f;
    // Takes the point back into the rectangle's own units: at scale factor 2, pixel (300, 200) is
    // canvas point (150, 100) before the inverse map.
    return rect_.contains(to_canvas_.inverse().apply(point / scale));
}

Canvas* UiRect::canvas() const { return object().get_component_in_parent<Canvas>(); }

// collect leaves the rect of a disabled UiRect out of its node, so switching needs the nodes
// gathered again, not just laid out.
void UiRect::on_enable() { engine().system<UiSystem>().hierarchy_changed(); }
void UiRect::on_disable() { engine().system<UiSystem>().hierarchy_changed(); }

void UiRect::reflect(Reflect<UiRect>& r) {
    r.field("anchor_min", &UiRect::anchor_min)
        .field("anchor_max", &UiRect::anchor_max)
        .field("pivot", &UiRect::pivot)
        .field("anchored_position", &UiRect::anchored_position)
        .field("size_delta", &UiRect::size_delta);
}

}  // namespace rl
