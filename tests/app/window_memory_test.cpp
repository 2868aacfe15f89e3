// The remembered window size: kept in window.json in the data folder, a broken or unusable file
// ignored with a warning naming it, and --window before the remembered size before the default.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/window_memory.h"
#include "platform/engine/log.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

// The log capture starts before the first load, so the last check covers the whole test: neither a
// missing file nor a refused save may log anything.
TEST(WindowMemory, ASavedSizeComesBackAndNoFileIsNoSize) {
    TempFolder data;
    LogCapture log;
    EXPECT_FALSE(load_window_size(data.path()).has_value());
    ASSERT_TRUE(save_window_size(data.path(), {1024, 768}));
    EXPECT_EQ(load_window_size(data.path()), (WindowSize{1024, 768}));
    // The refused save must also leave the file alone. The load after it still gives 1024 by 768,
    // not 100 by 50 and not nothing.
    EXPECT_FALSE(save_window_size(data.path(), {100, 50})) << "a size the game does not take is not kept";
    EXPECT_EQ(load_window_size(data.path()), (WindowSize{1024, 768}));
    EXPECT_TRUE(log.lines().empty());
}

// PrintTo makes GoogleTest show the case's name in its messages, in place of the raw bytes of two
// pointers.
struct BrokenCase {
    const char* name;
    const char* text;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenWindowFile : public ::testing::TestWithParam<BrokenCase> {};

// Exactly one warning is allowed, so a file that is wrong in two ways must not be reported twice.
// The text must hold the full path, not just the file name.
TEST_P(BrokenWindowFile, IsIgnoredWithAWarningNamingIt) {
    TempFolder data;
    data.write(kWindowFile, GetParam().text);
    LogCapture log;
    EXPECT_FALSE(load_window_size(data.path()).has_value());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
    EXPECT_NE(log.lines()[0].text.find((data / kWindowFile).string()), std::string::npos) << log.lines()[0].text;
}

// The cases fail at different depths: text that does not parse, valid JSON of the wrong shape, a
// wrong or missing member, and numbers no window can have. 1e300 parses as a number but fits no
// integer type. The names become test name suffixes, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenWindowFile,
                         ::testing::Values(BrokenCase{"CutShort", "{ \"width\": 80"},
                                           BrokenCase{"NotAnObject", "[1280, 720]"},
                                           BrokenCase{"WidthAsText", "{ \"width\": \"1280\", \"height\": 720 }"},
                                           BrokenCase{"HeightMissing", "{ \"width\": 1280 }"},
                                           BrokenCase{"NotWhole", "{ \"width\": 1280.5, \"height\": 720 }"},
                                           BrokenCase{"TooSmall", "{ \"width\": 100, \"height\": 100 }"},
                                           BrokenCase{"Huge", "{ \"width\": 1e300, \"height\": 720 }"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowMemory, TheCommandLineComesFirstThenTheRememberedSizeThenTheDefault) {
    AppOptions options;
    EXPECT_EQ(chosen_window_size(options, std::nullopt), kDefaultWindow);
    EXPECT_EQ(chosen_window_size(options, WindowSize{800, 600}), (WindowSize{800, 600}));
    options.window = WindowSize{1600, 900};
    EXPECT_EQ(chosen_window_size(options, WindowSize{800, 600}), (WindowSize{1600, 900}));
}

}  // namespace
}  // namespace rl
