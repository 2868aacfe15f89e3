#pragma once
// Holds frames to a target rate. It only computes waits; the window sleeps.

namespace rl {

class FramePacer {
public:
    /// `target_fps` of 0 or less: no limit.
    explicit FramePacer(int target_fps = 0) { set_target(target_fps); }

    void set_target(int target_fps);
    int target() const { return target_; }
    /// Seconds to wait at `now` (seconds on any steady clock) before presenting the next frame.
    double wait(double now) const;
    /// Records that a frame was presented at `now`. A frame more than one interval late starts
    /// the schedule afresh rather than rushing the following frames to catch up.
    void presented(double now);

private:
    int target_ = 0;
    double interval_ = 0.0;  ///< seconds per frame, 0 when unlimited
    double due_ = 0.0;       ///< when the next frame may be presented
    bool started_ = false;
};

}  // namespace rl
