#pragma once
// A control on the screen that a finger takes hold of: the touch joystick, the touch buttons
// and the look area. The touch controls system hands each touch that begins to the first free
// control under it and follows that finger until it is lifted. A control with an interface rect
// under a canvas takes its place from that rect and is drawn by the canvas, scaling with the
// screen; one without places itself in shares of the viewport and draws itself.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/input/touch.h"
#include "platform/render/camera_view.h"
#include "platform/render/quad_2d.h"

namespace rl {

class ControlState;
class Graphic;
class TouchPainter;
class UiRect;

class TouchControl : public Component {
public:
    void on_enable() override;
    void on_disable() override;

    /// The finger that holds it, or -1.
    int finger() const { return finger_; }
    /// Lower goes first where controls overlap; the look area, which covers the rest, goes last.
    virtual int priority() const { return 0; }
    /// True when a touch beginning at `point` (pixels, bottom-left origin) takes hold of it.
    virtual bool contains(Vec2 point, const Viewport& viewport) const = 0;
    virtual void draw(TouchPainter& painter, const Viewport& viewport) const {}
    /// Its interface rect when it stands on a canvas, else nullptr.
    UiRect* canvas_rect() const;

    /// A touch began on it: the finger holds it from now on.
    void grab(const Touch& touch, const Viewport& viewport);
    /// Every later frame while the finger is down.
    void follow(const Touch& touch, const Viewport& viewport);
    /// The finger was lifted or taken away, or the control stops.
    void release();

protected:
    /// `state` is the player's ControlState, nullptr when there is no player.
    virtual void on_grab(const Touch& touch, const Viewport& viewport, ControlState* state) {}
    virtual void on_follow(const Touch& touch, const Viewport& viewport, ControlState* state) {}
    virtual void on_release(ControlState* state) {}

    /// A rectangle in pixels from a bottom-left corner and a size, given in pixels or (with
    /// `fractions`) as shares of the viewport's width and height.
    static PixelRect place(Vec2 position, Vec2 size, bool fractions, const Viewport& viewport);
    /// On a canvas: its own graphic shows a held control brighter.
    void show_held(bool held);

private:
    ControlState* state() const;
    int finger_ = -1;
    float rest_alpha_ = -1.0f;  // the graphic's alpha while not held; < 0: not known yet
};

/// True when `point` lies inside `rect` (edges included).
inline bool rect_contains(const PixelRect& rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

}  // namespace rl
