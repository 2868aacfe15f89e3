/*
 * Adds the drag of a finger that began in its rectangle to the look already gathered: 20 pixels at
 * 0.15 turn the view 3 degrees.
 */
#include "platform/touch/touch_look_area.h"

#include "platform/kit/control_state.h"

namespace rl {

bool TouchLookArea::contains(Vec2 point, const Viewport& viewport) const {
    return rect_contains(place(position, size, viewport_fractions, viewport), point);
}

void TouchLookArea::on_follow(const Touch& touch, const Viewport&, ControlState* state) {
    if (state == nullptr) return;
    state->look_x += touch.delta.x * degrees_per_pixel;
    state->look_y += touch.delta.y * degrees_per_pixel;
}

}  // namespace rl
