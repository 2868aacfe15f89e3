#pragma once
// A finger on the screen, as the game sees it once a frame.
#include "platform/engine/math.h"

namespace rl {

enum class TouchPhase {
    began,       ///< went down this frame
    moved,       ///< down, and moved since the last frame
    stationary,  ///< down, and still since the last frame
    ended,       ///< lifted this frame; gone the next
    canceled,    ///< taken away by the system this frame; gone the next
};

struct Touch {
    int finger_id = 0;          ///< small and stable while the finger is down; reused afterwards
    TouchPhase phase = TouchPhase::began;
    Vec2 position{0.0f};        ///< pixels, origin at the bottom-left as the renderer's screen
    Vec2 delta{0.0f};           ///< pixels moved since the last frame (zero when it began)
};

/// True for the phases of a finger that is still on the screen.
inline bool touch_down(TouchPhase phase) { return phase != TouchPhase::ended && phase != TouchPhase::canceled; }

}  // namespace rl
