// The player's rebinding over the shipped controls table: a name bound elsewhere is swapped, not
// duplicated; only the changed controls are stored; a reset brings back the shipped table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/kit/binding_table.h"
#include "platform/prefs/prefs.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

using Keys = std::vector<std::string>;

// "jump" and "crouch" have one key and one pad button each, while "fire" has no pad button, which
// the swap cases need. The order of the controls counts as well, because controls() is expected to
// return it.
constexpr const char* kShipped = R"({
  "jump": ["space", "pad a"], "crouch": ["c", "pad b"], "fire": ["mouse left"], "lean_left": ["q"],
  "pad_look_degrees_per_second": 90
})";

// The three lists are what each control must hold after `control` has been given `key`.
struct RebindCase {
    const char* name;
    std::string control, key;
    Keys jump, crouch, fire;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const RebindCase& c, std::ostream* out) { *out << c.name; }

// The TEST_F tests share the helper and the preferences but never call GetParam(), which has a
// value only in the parameterised runs.
class BindingTableTest : public ::testing::TestWithParam<RebindCase> {
protected:
    // The shipped table is loaded first and the stored choices are laid over it. Each call starts
    // from the file again, so a second call behaves like a new run of the game with the same
    // preferences.
    BindingTable loaded() {
        BindingTable table;
        std::string error;
        EXPECT_TRUE(table.load_defaults(temp.write("bindings.json", kShipped), error)) << error;
        table.apply_stored(*prefs);
        return table;
    }
    TempFolder temp;
    std::unique_ptr<Prefs> prefs = Prefs::open_in_memory();
};

TEST_P(BindingTableTest, RebindsOneControlAndSwapsWithTheControlThatHeldTheName) {
    const RebindCase& c = GetParam();
    BindingTable table = loaded();
    table.rebind(c.control, c.key);
    EXPECT_EQ(table.keys("jump"), c.jump);
    EXPECT_EQ(table.keys("crouch"), c.crouch);
    EXPECT_EQ(table.keys("fire"), c.fire);
    table.store(*prefs);
    BindingTable again = loaded();
    EXPECT_EQ(again.keys("jump"), c.jump) << "the choice outlives the run";
    EXPECT_EQ(again.keys("crouch"), c.crouch);
}

// A name replaces the one of its own kind, pad or not pad, and the old one goes to the control
// that lost it: giving "c" to "jump" hands "space" to "crouch". "fire" has no pad button to give
// in return for "pad b", so "crouch" is left with "c" alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingTableTest,
    ::testing::Values(
        RebindCase{"FreeKey", "jump", "j", {"j", "pad a"}, {"c", "pad b"}, {"mouse left"}},
        RebindCase{"KeyOfAnotherControlSwaps", "jump", "c", {"c", "pad a"}, {"space", "pad b"}, {"mouse left"}},
        RebindCase{"PadButtonReplacesThePadButton", "crouch", "pad a", {"space", "pad b"}, {"c", "pad a"}, {"mouse left"}},
        RebindCase{"MouseButtonIsAKeyToo", "jump", "mouse left", {"mouse left", "pad a"}, {"c", "pad b"}, {"space"}},
        RebindCase{"FirstPadButtonOfAControlWithoutOne", "fire", "pad b", {"space", "pad a"}, {"c"}, {"mouse left", "pad b"}},
        RebindCase{"NameAlreadyBoundHereChangesNothing", "jump", "space", {"space", "pad a"}, {"c", "pad b"}, {"mouse left"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BindingTableTest, StoresOnlyTheChangedControlsAndResetsToTheShippedTable) {
    BindingTable table = loaded();
    EXPECT_FLOAT_EQ(table.pad_degrees_per_second, 90.0f);
    table.rebind("lean_left", "z");
    table.store(*prefs);
    EXPECT_EQ(prefs->get_string(BindingTable::kStoredKey), R"({"lean_left":["z"]})");
    table.reset(*prefs);
    // Loading again goes through the preferences, so getting "q" back shows that the reset cleared
    // the stored choice and not just the table in memory.
    EXPECT_EQ(loaded().keys("lean_left"), Keys{"q"});
    EXPECT_EQ(table.controls(), (Keys{"jump", "crouch", "fire", "lean_left"}));
}

TEST_F(BindingTableTest, BrokenStoredBindingsAreSkippedWithALogLine) {
    // The second text is valid JSON but names a control that the shipped table does not have, and
    // the log line must name it.
    const std::pair<const char*, const char*> stored[] = {{"not json", "cannot be read"},
                                                          {R"({"dance": ["k"], "jump": ["k"]})", "'dance'"}};
    for (const auto& [text, said] : stored) {
        prefs->set_string(BindingTable::kStoredKey, text);
        // Capturing has to start before loaded(), which is where the stored text is read.
        LogCapture log;
        const BindingTable table = loaded();
        EXPECT_TRUE(log.contains(said)) << text;
        EXPECT_EQ(table.keys("crouch"), (Keys{"c", "pad b"})) << text;
    }
}

}  // namespace
}  // namespace rl
