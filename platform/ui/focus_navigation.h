#pragma once
// Which selectable the arrow keys or the d-pad move the focus to: among the rectangles that lie
// ahead in that direction, the one nearest and most in line with the focused one's edge.
#include <span>

#include "platform/engine/math.h"
#include "platform/render/quad_2d.h"

namespace rl {

enum class FocusDirection { left, right, up, down };

/// The unit vector of a direction on the screen (up is +y).
Vec2 focus_vector(FocusDirection direction);

/// The index in `rects` to move to from `rects[from]`, or -1 when nothing lies that way.
int nearest_in_direction(std::span<const PixelRect> rects, int from, FocusDirection direction);

/// Tab order: the next (or previous) of `count` items after `from`, wrapping round; -1 with none.
int next_in_order(int count, int from, bool backwards);

}  // namespace rl
