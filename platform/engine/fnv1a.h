#pragma once
// FNV-1a, 64 bits: a quick hash for cache keys and file checksums (not for security).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace rl {

class Fnv1a {
public:
    void add_bytes(std::span<const std::byte> bytes) {
        for (const std::byte b : bytes) {
            hash_ ^= static_cast<std::uint64_t>(b);
            hash_ *= kPrime;
        }
    }
    /// Adds the object representation of a plain value (floats by their bits).
    template <typename T>
        requires std::is_trivially_copyable_v<T>
    void add(const T& value) {
        add_bytes(std::as_bytes(std::span<const T, 1>(&value, 1)));
    }
    template <typename T>
        requires std::is_trivially_copyable_v<T>
    void add_all(std::span<const T> values) {
        add_bytes(std::as_bytes(values));
    }
    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = kOffset;
};

}  // namespace rl
