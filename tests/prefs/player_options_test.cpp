// The player's options read with their defaults on a first run, and a stored value out of range
// clamped to the nearest end with a line naming the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

// Checks player options against an in-memory store, on reading and on writing. Each row of the
// table stores one value, or nothing, and gives the number read() must return and whether the log
// must name the option's key. One parameterized test runs the rows; it fills the store before it
// starts capturing the log, so only lines from the read count. A separate test covers write() and
// the lookup by key.
struct ReadCase {
    const char* name;
    PlayerOption option;
    std::function<void(Prefs&)> stored;
    float read;
    bool logged;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class PlayerOptionRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlayerOptionRead, GivesTheDefaultOrTheClampedStoredValue) {
    const ReadCase& c = GetParam();
    auto prefs = Prefs::open_in_memory();
    c.stored(*prefs);
    LogCapture log;
    EXPECT_FLOAT_EQ(c.option.read(*prefs), c.read);
    // This is an equality, so a row with false also fails when a read logs the key without need.
    EXPECT_EQ(log.contains(std::string(c.option.key)), c.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerOptionRead,
    ::testing::Values(
        ReadCase{"FirstRunFieldOfView", options::kFieldOfView, [](Prefs&) {}, 60.0f, false},
        ReadCase{"StoredFieldOfView", options::kFieldOfView, [](Prefs& p) { p.set_float("opt_field_of_view", 85.0f); }, 85.0f, false},
        ReadCase{"FieldOfViewTooWide", options::kFieldOfView, [](Prefs& p) { p.set_float("opt_field_of_view", 170.0f); }, 100.0f, true},
        ReadCase{"InterfaceScaleTooSmall", options::kInterfaceScale, [](Prefs& p) { p.set_int("opt_interface_scale", 20); }, 80.0f, true},
        ReadCase{"SwitchStoredAsTwo", options::kInvertMouseY, [](Prefs& p) { p.set_int("opt_invert_mouse_y", 2); }, 1.0f, true},
        ReadCase{"WrongKindReadsTheDefault", options::kVsync, [](Prefs& p) { p.set_string("opt_vsync", "yes"); }, 1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerOptionWrite, StoresWithinTheRangeAndRoundsWholeOptions) {
    auto prefs = Prefs::open_in_memory();
    // 3.0 is over the upper end, so write() returns the 2.0 it stored and not the value it was
    // given.
    EXPECT_FLOAT_EQ(options::kScopeSensitivity.write(*prefs, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(prefs->get_float("opt_scope_sensitivity"), 2.0f);
    EXPECT_FLOAT_EQ(options::kInterfaceScale.write(*prefs, 112.6f), 113.0f);
    EXPECT_EQ(prefs->get_int("opt_interface_scale"), 113);
    // The addresses are compared, so find() must point into all() itself, and the interface scale
    // must stay at index 9.
    EXPECT_EQ(options::find("opt_interface_scale"), &options::all()[9]);
    EXPECT_EQ(options::find("sen_value"), nullptr) << "the look sensitivity has its own slider";
}

}  // namespace
}  // namespace rl
