#pragma once
// The one seedable random generator. Integer ranges exclude the upper end, float ranges include both.
#include <cstdint>
#include <random>

#include "platform/engine/math.h"

namespace rl {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    /// An integer in [min, max); min when max <= min.
    int range(int min, int max);
    /// A float in [min, max].
    float range(float min, float max);
    /// A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    Vec3 inside_unit_sphere();
    Vec2 inside_unit_circle();
    Vec3 on_unit_sphere();

private:
    std::mt19937 engine_;
};

}  // namespace rl
