#pragma once
// Rectangles of the immediate-mode interface and the matrix that scales a design layout to the
// screen. As in the layouts the interface is designed in, (x, y) is the top-left corner and y
// grows downwards, in pixels.
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace rl {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// True for a point (same coordinates) inside, the left and top edges included.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const GuiRect&) const = default;

    static void reflect(Reflect<GuiRect>& r) {
        r.field("x", &GuiRect::x).field("y", &GuiRect::y).field("width", &GuiRect::width).field("height", &GuiRect::height);
    }
};

/// Scale, then offset: screen = design × scale + offset. No rotation, so rectangles stay rectangles.
struct GuiMatrix {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    static GuiMatrix identity() { return {}; }
    /// Draws a layout designed for `design` pixels over a screen of `screen` pixels.
    static GuiMatrix scaling(Vec2 factors) { return {factors, Vec2(0.0f)}; }
    static GuiMatrix fit(Vec2 design, Vec2 screen) { return scaling(screen / design); }

    GuiRect apply(const GuiRect& r) const {
        return {r.x * scale.x + offset.x, r.y * scale.y + offset.y, r.width * scale.x, r.height * scale.y};
    }
    bool operator==(const GuiMatrix&) const = default;
};

}  // namespace rl
