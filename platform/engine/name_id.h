#pragma once
// Interned names: every method, message and routine name becomes a small integer once,
// so nothing compares strings while the game runs.
#include <cstdint>
#include <string>
#include <string_view>

namespace rl {

/// A name interned in the process-wide name table; 0 is the empty name.
class NameId {
public:
    constexpr NameId() = default;
    /// Interns `text` (a hash lookup: keep the result where the name is used often).
    explicit NameId(std::string_view text);

    std::uint32_t index() const { return index_; }
    const std::string& text() const;
    bool empty() const { return index_ == 0; }
    friend bool operator==(NameId, NameId) = default;

    /// Number of names interned so far (for tables indexed by name).
    static std::uint32_t count();

private:
    std::uint32_t index_ = 0;
};

}  // namespace rl
