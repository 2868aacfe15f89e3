/*
 * Evaluates keyframed curves. Keys stay sorted by time from construction through edits, because
 * both the lookup and the insertion use binary search. Evaluation first folds the time into the
 * key range by the wrap modes, then finds the two neighbouring keys and blends them.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace rl {
namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// `s` runs from 0 to 1 across the segment, and tangents are multiplied by `span` because they are
// slopes per second. From (0, 0) to (2, 1) with flat tangents, time 1 gives s = 0.5 and a value of
// 0.5.
float hermite(const Keyframe& a, const Keyframe& b, float time) {
    // An infinite tangent on either side makes the segment a step.
    if (!std::isfinite(a.out_tangent) || !std::isfinite(b.in_tangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

// Ping-pong folds a period of twice the length: with length 2, an offset of 3 gives 2 - |3 - 2| =
// 1, on the way back.
float wrapped(float offset, float length, CurveWrap wrap) {
    if (wrap == CurveWrap::loop) return repeat(offset, length);
    const float p = repeat(offset, 2.0f * length);
    return length - std::fabs(p - length);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given, which decides the values before
    // and after a step.
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::ease_in_out(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

float AnimationCurve::length() const {
    return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    return evaluate_inside(wrap_time(time));
}

float AnimationCurve::wrap_time(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    // Keys sharing one time leave no range to repeat over.
    if (span <= 0.0f) return time;
    if (time < first && pre_wrap_ != CurveWrap::clamp) return first + wrapped(time - first, span, pre_wrap_);
    if (time > last && post_wrap_ != CurveWrap::clamp) return first + wrapped(time - first, span, post_wrap_);
    return time;
}

float AnimationCurve::evaluate_inside(float time) const {
    // The first key strictly later than `time` is found, so the segment's span is above zero and,
    // among keys at the same time, the last one counts.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, earlier);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return hermite(*(next - 1), *next, time);
}

int AnimationCurve::add_key(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, earlier);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto placed = keys_.insert(at, key);
    return static_cast<int>(placed - keys_.begin());
}

int AnimationCurve::move_key(int index, Keyframe key) {
    if (index < 0 || index >= key_count()) return -1;
    const Keyframe old = keys_[static_cast<std::size_t>(index)];
    // The old key goes first, so a move that keeps its time does not collide with itself.
    remove_key(index);
    const int placed = add_key(key);
    if (placed < 0) add_key(old);  // another key holds that time: leave the curve as it was
    return placed;
}

void AnimationCurve::remove_key(int index) {
    if (index < 0 || index >= key_count()) return;
    keys_.erase(keys_.begin() + index);
}

}  // namespace rl
