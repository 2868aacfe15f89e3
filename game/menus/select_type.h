#pragma once
// The axis a scrolling list runs along.
namespace rl {

enum class selectType : int { HORIZONTAL = 0, VERTICAL = 1 };

}  // namespace rl
