/*
 * Keeps a running due time that each presented frame moves on and the wait is measured against.
 */
#include "platform/render/frame_pacer.h"

#include <algorithm>

namespace rl {

void FramePacer::set_target(int target_fps) {
    target_ = std::max(target_fps, 0);
    interval_ = target_ > 0 ? 1.0 / target_ : 0.0;
    started_ = false;
}

double FramePacer::wait(double now) const {
    if (interval_ <= 0.0 || !started_) return 0.0;
    return std::max(due_ - now, 0.0);
}

void FramePacer::presented(double now) {
    if (interval_ <= 0.0) return;
    const bool late = now - due_ > interval_;
    // Adding to the due time absorbs small delays: with a 0.02 s interval, due 1.00 and presented
    // 1.005 gives 1.02, not 1.025.
    due_ = (!started_ || late) ? now + interval_ : due_ + interval_;
    started_ = true;
}

}  // namespace rl
