/*
 * Outside a drag, eases the content back each frame once it is past an end; an empty list is left
 * alone.
 */
#include "game/menus/ScrollRectSnap_vertical.h"

#include <algorithm>

#include "game/menus/list_lerp.h"

namespace rl {

void ScrollRectSnap_vertical::on_update() {
    if (dragging || panel.get() == nullptr) return;
    Vec2 first, last;
    if (!end_button_position(bttn, false, first) || !end_button_position(bttn, true, last)) return;
    const float y = panel->anchored_position.y;
    if (y < first.y) LerpToBttn(-first.y);
    else if (y > -last.y) LerpToBttn(-last.y);
}

// A frame of 0.02 s covers 0.3 of the remaining way; the clamp stops a long frame from
// overshooting.
void ScrollRectSnap_vertical::LerpToBttn(float position) {
    // Same pace paused or not.
    const float t = std::clamp(time().delta_time() * 15.0f, 0.0f, 1.0f);
    if (UiRect* content = panel.get()) lerp_anchored(*content, false, position, t);
}

}  // namespace rl
