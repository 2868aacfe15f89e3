#pragma once
// Reading a price from the label that shows it, as the weapon screens do.
#include <optional>

namespace rl {

class Text;

/// The whole number the label reads; none (and a logged line naming the label) when it reads
/// anything else, so a broken label never gives a weapon away.
std::optional<int> price_on(const Text* label);

}  // namespace rl
