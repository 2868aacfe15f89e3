#pragma once
// Easing curves: keyframes joined by cubic Hermite segments.
#include <span>
#include <vector>

namespace rl {

/// One key of a curve. Tangents are slopes (value per second); an infinite tangent holds the
/// key's value until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;
    float out_tangent = 0.0f;
};

/// What a curve does outside its first and last keys.
enum class CurveWrap {
    clamp,      ///< holds the end value
    loop,       ///< repeats from the first key
    ping_pong,  ///< runs back and forth
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (keys at the same time make a step).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// Starts and ends with zero slope (smoothstep between the two keys).
    static AnimationCurve ease_in_out(float t0, float v0, float t1, float v1);
    /// The value v from t0 to t1.
    static AnimationCurve constant(float t0, float t1, float v);

    /// Value at `time`; 0 for a curve without keys.
    float evaluate(float time) const;

    /// Inserts a key in time order. Returns its index, or -1 when a key already sits at that time.
    int add_key(Keyframe key);
    /// Replaces the key at `index` (kept in time order). Returns its new index, -1 when out of range.
    int move_key(int index, Keyframe key);
    void remove_key(int index);

    std::span<const Keyframe> keys() const { return keys_; }
    int key_count() const { return static_cast<int>(keys_.size()); }
    /// Time from the first key to the last, in seconds (0 with fewer than two keys).
    float length() const;

    CurveWrap pre_wrap() const { return pre_wrap_; }
    CurveWrap post_wrap() const { return post_wrap_; }
    void set_pre_wrap(CurveWrap wrap) { pre_wrap_ = wrap; }
    void set_post_wrap(CurveWrap wrap) { post_wrap_ = wrap; }
    /// Sets both ends.
    void set_wrap(CurveWrap wrap) { pre_wrap_ = post_wrap_ = wrap; }

private:
    float wrap_time(float time) const;
    float evaluate_inside(float time) const;

    std::vector<Keyframe> keys_;
    CurveWrap pre_wrap_ = CurveWrap::clamp;
    CurveWrap post_wrap_ = CurveWrap::clamp;
};

}  // namespace rl
