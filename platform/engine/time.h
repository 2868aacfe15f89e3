#pragma once
// Game time, frame time and real time. Headless runs step a fixed frame time, so a run repeats.
#include <cstdint>

namespace rl {

class Time {
public:
    /// Seconds of game time since start (scaled; stands still at time scale 0).
    double time() const { return time_; }
    /// Game seconds of the current frame (0 while the time scale is 0).
    float delta_time() const { return delta_time_; }
    /// Real seconds of the current frame.
    float unscaled_delta_time() const { return unscaled_delta_; }
    /// Delta time smoothed over recent frames (scaled).
    float smooth_delta_time() const { return smooth_delta_; }
    /// Real seconds since start.
    double realtime_since_startup() const { return realtime_; }
    /// Game seconds since the active scene was loaded.
    double time_since_level_load() const { return time_ - level_load_time_; }
    std::int64_t frame_count() const { return frame_count_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

    /// Starts a frame that lasted `real_seconds`.
    void advance(float real_seconds);
    void mark_level_loaded() { level_load_time_ = time_; }

private:
    double time_ = 0.0;
    double realtime_ = 0.0;
    double level_load_time_ = 0.0;
    float delta_time_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    float smooth_delta_ = 1.0f / 60.0f;
    float time_scale_ = 1.0f;
    std::int64_t frame_count_ = 0;
};

}  // namespace rl
