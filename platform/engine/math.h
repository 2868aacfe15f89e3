#pragma once
// Vectors, rotations and the small maths every component uses.
// Axes: +X right, +Y up, +Z forward. Angles in degrees. Euler angles are (pitch, yaw, roll),
// applied roll, then pitch, then yaw (q = yaw * pitch * roll); a positive pitch tilts +Z down.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace rl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat identity_rotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation of `degrees` about `axis` (need not be normalised).
Quat angle_axis(float degrees, Vec3 axis);
/// Euler angles (pitch, yaw, roll) in degrees to a rotation.
Quat euler(Vec3 degrees);
inline Quat euler(float pitch, float yaw, float roll) { return euler(Vec3(pitch, yaw, roll)); }
/// The Euler angles of a rotation, each in [0, 360).
Vec3 euler_angles(Quat rotation);
/// Rotation that maps +Z onto `forward` and keeps `up` as near to +Y as it can.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
/// Shortest rotation that turns direction `from` onto direction `to`.
Quat from_to_rotation(Vec3 from, Vec3 to);
/// Spherical interpolation, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
/// Turns `from` towards `to` by at most `max_degrees`.
Quat rotate_towards(Quat from, Quat to, float max_degrees);
/// Angle between two rotations in degrees.
float angle(Quat a, Quat b);
/// Angle between two directions in degrees, in [0, 180].
float angle(Vec3 a, Vec3 b);

inline float length(Vec3 v) { return glm::length(v); }
inline float distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
inline float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
/// Unit vector, or zero for a (near) zero vector.
Vec3 normalized(Vec3 v);

float lerp(float a, float b, float t);          ///< t clamped to [0, 1]
Vec3 lerp(Vec3 a, Vec3 b, float t);             ///< t clamped to [0, 1]
float inverse_lerp(float a, float b, float value);
float clamp01(float value);
float move_towards(float current, float target, float max_delta);
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
/// Difference between two angles in degrees, in (-180, 180].
float delta_angle(float current, float target);
float lerp_angle(float a, float b, float t);
float repeat(float t, float length);

/// Critically damped smoothing towards a target, as a spring that never overshoots.
/// `velocity` carries state between calls; `smooth_time` is roughly the time to reach it.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = 1e30f);
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float delta_time,
                 float max_speed = 1e30f);
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time,
                        float delta_time, float max_speed = 1e30f);

}  // namespace rl
