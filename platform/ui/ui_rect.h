#pragma once
// UiRect: an interface rectangle laid out inside its parent's rectangle by anchors, pivot,
// anchored position and size; local scale and rotation come from the object's Transform.
// Units are the canvas's own (screen pixels / scale factor), y up.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/math.h"
#include "platform/render/quad_2d.h"

namespace rl {

template <class T>
class Reflect;
class Canvas;

/// A rectangle by its bottom-left corner and size.
struct UiBox {
    Vec2 min{0.0f};
    Vec2 size{0.0f};
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool operator==(const UiBox&) const = default;
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool overlaps(const UiBox& o) const {
        return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y &&
               o.min.y < min.y + size.y;
    }
};

/// A 2D affine map: columns x, y and the translation.
struct Affine2D {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 origin{0.0f};
    Vec2 apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
    Affine2D then(const Affine2D& outer) const;  ///< this map followed by `outer`
    Affine2D inverse() const;
    bool operator==(const Affine2D&) const = default;
};

class UiRect : public Component {
public:
    UiRect();
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0.0f};
    Vec2 size_delta{100.0f, 100.0f};

    void set_anchor_min(Vec2 v) { anchor_min = v; mark_dirty(); }
    void set_anchor_max(Vec2 v) { anchor_max = v; mark_dirty(); }
    void set_pivot(Vec2 v) { pivot = v; mark_dirty(); }
    void set_anchored_position(Vec2 v) { anchored_position = v; mark_dirty(); }
    void set_size_delta(Vec2 v) { size_delta = v; mark_dirty(); }
    /// Sets size_delta so the rectangle has this size whatever its anchors.
    void set_size(Vec2 size);
    /// Changes of the fields or the Transform are found at the next layout pass; this lays
    /// out at the next query instead.
    void mark_dirty();

    /// The rectangle in its own units, relative to its pivot.
    UiBox rect() const;
    /// Own units to canvas units (scale and rotation included).
    Affine2D to_canvas() const;
    /// Axis-aligned bounds in screen pixels, bottom-left origin.
    PixelRect screen_rect() const;
    /// Exact for rotated and scaled rectangles.
    bool contains_screen_point(Vec2 point) const;
    /// The Canvas above it (on its object or a parent), or nullptr.
    Canvas* canvas() const;

    void on_enable() override;
    void on_disable() override;

    static void reflect(Reflect<UiRect>& r);

private:
    friend class UiSystem;
    struct Inputs {
        Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
        Vec3 position, scale;
        Quat rotation;
        const Object* parent = nullptr;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs() const;
    /// Whether a field or the Transform changed since the last layout; runs for every rect
    /// each frame, so it compares in place.
    bool inputs_changed() const {
        const Inputs& l = laid_out_;
        const Transform& t = object().transform();
        return anchored_position != l.anchored_position || size_delta != l.size_delta || anchor_min != l.anchor_min ||
               anchor_max != l.anchor_max || pivot != l.pivot || t.local_position() != l.position ||
               t.local_scale() != l.scale || t.local_rotation() != l.rotation || object().parent() != l.parent;
    }
    void refresh_layout() const;

    // Results of the last layout pass.
    UiBox rect_{};
    Affine2D to_canvas_{};
    Inputs laid_out_{};
};

}  // namespace rl
