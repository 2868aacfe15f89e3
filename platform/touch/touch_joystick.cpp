/*
 * Turns a finger's position into a stick value and publishes it. Grabbing and following share one
 * path: the offset from the centre is divided by the radius, limited to length 1, kept in value_,
 * shown by the knob and written to the ControlState. Releasing sends zero through the same last
 * steps. The hit test, the value and the drawing all take centre and radius from the same two
 * methods, so they agree on one circle.
 */
#include "platform/touch/touch_joystick.h"

#include <algorithm>

#include "platform/kit/control_state.h"
#include "platform/touch/touch_painter.h"
#include "platform/ui/ui_rect.h"

namespace rl {

Vec2 TouchJoystick::centre_pixels(const Viewport& viewport) const {
    if (const UiRect* rect = canvas_rect()) {
        const PixelRect r = rect->screen_rect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // With a size of zero the corner that place returns is the centre itself.
    const PixelRect point = place(centre, Vec2(0.0f), viewport_fractions, viewport);
    return Vec2(point.x, point.y);
}

float TouchJoystick::radius_pixels(const Viewport& viewport) const {
    if (const UiRect* rect = canvas_rect()) {
        const PixelRect r = rect->screen_rect();
        return std::min(r.width, r.height) * 0.5f;
    }
    if (!viewport_fractions) return radius;
    // Using the shorter side for both directions keeps the circle round: 0.12 of 1280 by 720 is
    // 86.4 pixels.
    return radius * static_cast<float>(std::min(viewport.width, viewport.height));
}

bool TouchJoystick::contains(Vec2 point, const Viewport& viewport) const {
    const float r = radius_pixels(viewport);
    return r > 0.0f && glm::distance(point, centre_pixels(viewport)) <= r;
}

void TouchJoystick::on_grab(const Touch& touch, const Viewport& viewport, ControlState* state) {
    on_follow(touch, viewport, state);
}

void TouchJoystick::on_follow(const Touch& touch, const Viewport& viewport, ControlState* state) {
    const float r = radius_pixels(viewport);
    Vec2 offset = r > 0.0f ? (touch.position - centre_pixels(viewport)) / r : Vec2(0.0f);
    const float length = glm::length(offset);
    // With radius 100, a finger 150 right and 200 up gives 1.5, 2 of length 2.5, which becomes
    // 0.6, 0.8.
    if (length > 1.0f) offset /= length;  // past the rim the knob stays on it, at full speed
    value_ = offset;
    place_knob();
    write(state);
}

void TouchJoystick::on_release(ControlState* state) {
    value_ = Vec2(0.0f);
    place_knob();
    write(state);
}

void TouchJoystick::place_knob() {
    UiRect* own = canvas_rect();
    UiRect* k = knob.get();
    if (own == nullptr || k == nullptr) return;
    const UiBox box = own->rect();
    // Half the shorter side matches radius_pixels, so a full push puts the knob on the rim.
    k->set_anchored_position(value_ * std::min(box.size.x, box.size.y) * 0.5f);
}

void TouchJoystick::write(ControlState* state) const {
    if (state == nullptr) return;
    state->set_axis(axis_x, value_.x);
    state->set_axis(axis_y, value_.y);
    // Assigned, not added, so a held stick replaces the move written earlier in the frame; an idle
    // one writes nothing and leaves it alone.
    if (drives_move) {
        state->move_x = value_.x;
        state->move_y = value_.y;
    }
}

void TouchJoystick::draw(TouchPainter& painter, const Viewport& viewport) const {
    if (canvas_rect()) return;  // the canvas draws it
    const Vec2 c = centre_pixels(viewport);
    const float r = radius_pixels(viewport);
    painter.disc(c, r, color);
    const Vec4 knob(color.x, color.y, color.z, std::min(1.0f, color.w * 1.8f));
    painter.disc(c + value_ * r, r * 0.4f, knob);
}

}  // namespace rl
