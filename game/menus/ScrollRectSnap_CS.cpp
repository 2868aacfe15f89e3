/*
 * While no drag is on, moves the content a part of the way back each frame once it has passed an
 * end button.
 */
#include "game/menus/ScrollRectSnap_CS.h"

#include "game/menus/list_lerp.h"

namespace rl {

void ScrollRectSnap_CS::on_update() {
    if (dragging || panel.get() == nullptr) return;
    Vec2 first, last;
    if (!end_button_position(bttn, false, first) || !end_button_position(bttn, true, last)) return;
    const float x = panel->anchored_position.x;
    // With buttons from x 100 to 900, the content may rest between -900 and -100; at 0 it glides
    // to -100.
    if (x > -first.x) LerpToBttn(-first.x);
    else if (x < -last.x) LerpToBttn(-last.x);
}

void ScrollRectSnap_CS::LerpToBttn(float position) {
    if (UiRect* content = panel.get()) lerp_anchored(*content, true, position, list_lerp_factor(time(), 10.0f));
}

}  // namespace rl
