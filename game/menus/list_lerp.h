#pragma once
// Shared steps of the scrolling lists: the lerp factor of a frame and the lerp of the content's
// anchored position along one axis.
#include <algorithm>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace rl {

/// A fixed fifth of the way while the game is paused, so a paused menu still scrolls;
/// otherwise the frame's share at `speed` per second.
inline float list_lerp_factor(const Time& time, float speed) {
    if (time.time_scale() < 0.1f) return 0.2f;
    return std::clamp(time.delta_time() * speed, 0.0f, 1.0f);
}

/// Moves the rect's anchored x (or y) the share `t` of the way to `target`.
inline void lerp_anchored(UiRect& content, bool horizontal, float target, float t) {
    Vec2 p = content.anchored_position;
    float& axis = horizontal ? p.x : p.y;
    axis += (target - axis) * t;
    content.set_anchored_position(p);
}

/// The anchored position of a list's first or last button; false when the list has none.
inline bool end_button_position(const std::vector<Ref<Button>>& buttons, bool last, Vec2& out) {
    if (buttons.empty()) return false;
    const Button* button = (last ? buttons.back() : buttons.front()).get();
    const UiRect* rect = button ? button->get_component<UiRect>() : nullptr;
    if (rect == nullptr) return false;
    out = rect->anchored_position;
    return true;
}

}  // namespace rl
