/*
 * Keeps which finger holds a control and wraps each change of hold in the work shared by all
 * kinds. grab, follow and release look up the player's ControlState afresh and hand it to the
 * subclass hooks, so no pointer to it outlives a call. Enabling enters the control in
 * TouchControlsSystem, whose pointer step then drives those calls.
 */
#include "platform/touch/touch_control.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/touch/touch_controls_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace rl {

void TouchControl::on_enable() { engine().system<TouchControlsSystem>().add(*this); }

void TouchControl::on_disable() {
    // Let go first, so a disabled button does not leave the player holding fire.
    release();
    engine().system<TouchControlsSystem>().remove(*this);
}

ControlState* TouchControl::state() const { return player_component<ControlState>(*this); }

UiRect* TouchControl::canvas_rect() const {
    UiRect* rect = get_component<UiRect>();
    return rect != nullptr && rect->canvas() != nullptr ? rect : nullptr;
}

void TouchControl::show_held(bool held) {
    Graphic* g = canvas_rect() ? get_component<Graphic>() : nullptr;
    if (g == nullptr) return;
    // Read once and kept, so repeated holds do not brighten the graphic further: 0.3 shows as 0.6
    // while held, 0.7 as 1.
    if (rest_alpha_ < 0.0f) rest_alpha_ = g->color.w;
    Vec4 c = g->color;
    c.w = held ? std::min(1.0f, rest_alpha_ * 2.0f) : rest_alpha_;
    g->set_color(c);
}

void TouchControl::grab(const Touch& touch, const Viewport& viewport) {
    finger_ = touch.finger_id;
    show_held(true);
    on_grab(touch, viewport, state());
}

void TouchControl::follow(const Touch& touch, const Viewport& viewport) { on_follow(touch, viewport, state()); }

void TouchControl::release() {
    if (finger_ < 0) return;
    // Cleared before the hooks run, so a second release from inside them returns at the check
    // above.
    finger_ = -1;
    show_held(false);
    on_release(state());
}

PixelRect TouchControl::place(Vec2 position, Vec2 size, bool fractions, const Viewport& viewport) {
    if (!fractions) return {viewport.x + position.x, viewport.y + position.y, size.x, size.y};
    const Vec2 extent(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    // In a 1000 by 500 viewport at 0, 0 the position 0.8, 0.2 gives the corner 800, 100.
    const Vec2 corner = Vec2(viewport.x, viewport.y) + position * extent;
    return {corner.x, corner.y, size.x * extent.x, size.y * extent.y};
}

}  // namespace rl
