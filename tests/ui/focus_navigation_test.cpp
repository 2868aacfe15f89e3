// Moving the focus with the arrow keys between the buttons of a panel: a grid of three by two
// with a wide button below it, and Tab order wrapping round.
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/focus_navigation.h"

namespace rl {
namespace {

//  0 1 2      (y 300)
//  3 4 5      (y 200)
//  [  6  ]    (y 100, wide, under 3 and 4)
const std::array<PixelRect, 7> kPanel{{
    {0, 300, 80, 40}, {100, 300, 80, 40}, {200, 300, 80, 40},
    {0, 200, 80, 40}, {100, 200, 80, 40}, {200, 200, 80, 40},
    {0, 100, 170, 40},
}};

struct Move {
    const char* name;
    int from;
    FocusDirection direction;
    int expected;
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class FocusMoves : public ::testing::TestWithParam<Move> {};

TEST_P(FocusMoves, GoToTheNearestInLine) {
    EXPECT_EQ(nearest_in_direction(kPanel, GetParam().from, GetParam().direction), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, FocusMoves,
    ::testing::Values(Move{"RightToTheNeighbour", 0, FocusDirection::right, 1},
                      Move{"LeftToTheNeighbour", 2, FocusDirection::left, 1},
                      Move{"DownToTheOneBelow", 1, FocusDirection::down, 4},
                      Move{"UpToTheOneAbove", 5, FocusDirection::up, 2},
                      Move{"DownOntoTheWideButton", 4, FocusDirection::down, 6},
                      Move{"UpFromTheWideButtonToItsNearest", 6, FocusDirection::up, 3},
                      Move{"NothingPastTheEdge", 2, FocusDirection::right, -1},
                      Move{"NothingAboveTheTopRow", 1, FocusDirection::up, -1},
                      Move{"NoFocusNoMove", -1, FocusDirection::up, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FocusOrder, TabWrapsRoundBothWays) {
    EXPECT_EQ(next_in_order(3, 2, false), 0);
    EXPECT_EQ(next_in_order(3, 0, true), 2);
    EXPECT_EQ(next_in_order(3, -1, false), 0);
    EXPECT_EQ(next_in_order(0, -1, false), -1);
}

}  // namespace
}  // namespace rl
