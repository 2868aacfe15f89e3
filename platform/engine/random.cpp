/*
 * Draws numbers from one seeded engine and shapes them into ranges and evenly spread points.
 */
#include "platform/engine/random.h"

#include <cmath>

namespace rl {

int Random::range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Both ends can come out: draw on a closed grid of 2^24 steps.
    const auto step = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(engine_);
    // Floats hold integers up to 2^24 exactly, so the last step gives a factor of exactly 1.
    return min + (max - min) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}

Vec3 Random::on_unit_sphere() {
    const float z = range(-1.0f, 1.0f);
    const float a = range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so a value of 0.125 maps to radius 0.5.
Vec3 Random::inside_unit_sphere() { return on_unit_sphere() * std::cbrt(value()); }

Vec2 Random::inside_unit_circle() {
    const float a = range(0.0f, glm::two_pi<float>());
    // Area grows with the square: 0.25 maps to radius 0.5.
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace rl
