#pragma once
// Which of the 32 layers a query looks at.
#include <cstdint>
#include <initializer_list>

namespace rl {

/// A set of layers 0..31, one bit per layer. The game writes masks as signed ints:
/// -257 is every layer but 8, 1059841 is layers 0, 10, 11, 13 and 20.
struct LayerMask {
    std::uint32_t bits = 0;

    /// The mask as the game stores it (a signed int, bit n = layer n).
    static constexpr LayerMask from_int(int value) { return {static_cast<std::uint32_t>(value)}; }
    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {0u}; }
    /// The listed layers; numbers outside 0..31 are left out.
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (const int layer : layers) {
            if (layer >= 0 && layer < 32) mask.bits |= 1u << layer;
        }
        return mask;
    }

    /// False for layers outside 0..31.
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0;
    }
    constexpr int to_int() const { return static_cast<int>(bits); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace rl
