/*
 * Rotation, angle and smoothing helpers that take and return degrees and use radians just around
 * the glm and trigonometric calls. Functions that build a rotation from a direction pass it
 * through normalized and test for its exact zero vector before falling back to identity. The angle
 * helpers build on repeat through delta_angle. No state is kept here: smooth_damp stores its own
 * in the caller's velocity.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {
constexpr float kEpsilon = 1e-6f;

float wrap_degrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 here and is lifted to 330.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle rounds to 360 when lifted; snapping to 0 keeps the result below 360.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

Quat angle_axis(float degrees, Vec3 axis) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3(0.0f)) return identity_rotation();
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quat euler(Vec3 degrees) {
    // The axes are unit already: no normalising on this hot path.
    const Quat pitch = glm::angleAxis(glm::radians(degrees.x), kRight);
    const Quat yaw = glm::angleAxis(glm::radians(degrees.y), kUp);
    const Quat roll = glm::angleAxis(glm::radians(degrees.z), kForward);
    return glm::normalize(yaw * pitch * roll);
}

Vec3 euler_angles(Quat q) {
    q = glm::normalize(q);
    // Inverse of yaw * pitch * roll (Y, then X, then Z intrinsic).
    const float sin_pitch = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float pitch, yaw, roll;
    // Past about 89.2 degrees of pitch, both atan2 arguments used for yaw and for roll shrink
    // towards 0 and rounding error would dominate them.
    if (std::abs(sin_pitch) > 0.9999f) {
        // Gimbal lock: fold roll into yaw.
        pitch = std::copysign(glm::half_pi<float>(), sin_pitch);
        yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        roll = 0.0f;
    } else {
        pitch = std::asin(sin_pitch);
        yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrap_degrees(glm::degrees(pitch)), wrap_degrees(glm::degrees(yaw)),
            wrap_degrees(glm::degrees(roll))};
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3(0.0f)) return identity_rotation();
    Vec3 r = glm::cross(up, f);
    // kEpsilon bounds the squared length, so this catches an up that is zero or nearly parallel to
    // f. kRight steps in when f itself is nearly vertical, as for (0, 1, 0).
    if (glm::length2(r) < kEpsilon) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat from_to_rotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from), b = normalized(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return identity_rotation();
    return glm::rotation(a, b);
}

Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float angle(Quat a, Quat b) {
    // atan2 of the turn between them keeps small angles exact, where acos of a dot near 1 does not.
    const Quat turn = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    // q and -q are the same rotation, so abs picks the shorter way: a 270 degree turn (w about
    // -0.71) comes out as 90.
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float angle(Vec3 a, Vec3 b) {
    const float denominator = std::sqrt(glm::length2(a) * glm::length2(b));
    if (denominator < 1e-15f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
    const float total = angle(from, to);
    // Also keeps the division below away from zero. With 90 degrees to go and a limit of 30, t is
    // 1/3.
    if (total < 1e-4f) return to;
    return slerp(from, to, std::min(1.0f, max_degrees / total));
}

Vec3 normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
float inverse_lerp(float a, float b, float value) {
    return a == b ? 0.0f : clamp01((value - a) / (b - a));
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + std::copysign(max_delta, target - current);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    const Vec3 delta = target - current;
    const float dist = glm::length(delta);
    // The zero test matters for a negative max_delta, where the first test fails at dist 0 and the
    // division would be 0 / 0.
    if (dist <= max_delta || dist == 0.0f) return target;
    return current + delta / dist * max_delta;
}

// floor rounds down for negative t too, so repeat(-30, 360) is 330; the clamp absorbs rounding
// error at the ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

// From 350 to 10, -340 repeats to 20; from 10 to 350, 340 becomes -20. Exactly 180 stays positive.
float delta_angle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }

float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed) {
    // Critically damped spring, integrated with the usual rational approximation of exp.
    smooth_time = std::max(0.0001f, smooth_time);
    // Example from rest at 0 towards 10, smooth_time 0.2, delta_time 0.02: omega 10, decay about
    // 0.819, temp -2, new velocity about 16.4, result about 0.17.
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the distance the spring sees limits its speed: max_speed 5 with smooth_time 0.2
    // lets it pull from at most 1 unit away.
    const float max_change = max_speed * smooth_time;
    const float change = std::clamp(current - target, -max_change, max_change);
    const float clamped_target = current - change;
    const float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    float result = clamped_target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = delta_time > 0.0f ? (result - target) / delta_time : 0.0f;
    }
    return result;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float delta_time,
                 float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const float max_change = max_speed * smooth_time;
    // With the default max_speed the square overflows to infinity, so the test is false and the
    // change stays unlimited.
    if (glm::length2(change) > max_change * max_change) change = normalized(change) * max_change;
    const Vec3 clamped_target = current - change;
    const Vec3 temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = clamped_target + (change + temp) * decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vec3(0.0f);
    }
    return result;
}

float smooth_damp_angle(float current, float target, float& velocity, float smooth_time,
                        float delta_time, float max_speed) {
    // Restates target as the nearest equivalent angle: from 350, a target of 10 becomes 370. The
    // result is not wrapped back.
    target = current + delta_angle(current, target);
    return smooth_damp(current, target, velocity, smooth_time, delta_time, max_speed);
}

}  // namespace rl
