/*
 * Moves real time on by the frame's length and game time by that length times the scale.
 */
#include "platform/engine/time.h"

namespace rl {

void Time::advance(float real_seconds) {
    if (real_seconds < 0.0f) real_seconds = 0.0f;
    ++frame_count_;
    unscaled_delta_ = real_seconds;
    realtime_ += real_seconds;
    delta_time_ = real_seconds * time_scale_;
    time_ += delta_time_;
    // Closes a fifth of the gap: from 0.02, a 0.03 frame gives 0.022.
    smooth_delta_ += (delta_time_ - smooth_delta_) * 0.2f;
}

}  // namespace rl
