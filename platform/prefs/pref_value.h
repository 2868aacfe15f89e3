#pragma once
// One stored setting's value. The alternative's index is also the kind column on disk.
#include <string>
#include <variant>

namespace rl {

/// int (32-bit signed), float (32-bit) or string, in that order.
using PrefValue = std::variant<int, float, std::string>;

}  // namespace rl
