// The command line: numbers out of range, not numbers at all or empty folders are refused with
// their limits in a line a person reads; the window options are taken.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

// One command line that parse_options must refuse. GoogleTest finds PrintTo through the argument's
// namespace and prints a failing case with it, so the report shows the short name and not the
// bytes of the struct.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  ///< text the error must hold
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedOption : public ::testing::TestWithParam<RefusedCase> {};

// Only the parser runs here; no game is started. A refusal is a result without options, with exit
// code 2 and the text to print.
TEST_P(RefusedOption, ExitsWithTwoAndSaysTheLimitsBriefly) {
    const ParsedOptions parsed = parse_options(GetParam().arguments);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exit_code, 2);
    // The message is a fragment that may stand anywhere in the output, so the wording around it
    // can change without breaking the cases.
    EXPECT_NE(parsed.output.find(GetParam().message), std::string::npos) << parsed.output;
    // The size limit fails the test when the error grows into a long text, even if the right
    // limits are in it.
    EXPECT_LT(parsed.output.size(), 200u) << parsed.output;
}

// nan, inf and 1e300 can all be read as floating-point values, so the range check has to stop
// them. A nan compares false with everything: a check written as "value <= 0 or value > 1000000"
// would let it pass. 99999999999999999 fits in 64 bits but not in 32, so it must be compared with
// the limit before any narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOption,
    ::testing::Values(RefusedCase{"SecondsNotANumber", {"--seconds", "nan"}, "above 0 and at most 1000000"},
                      RefusedCase{"SecondsHuge", {"--seconds", "1e300"}, "above 0 and at most 1000000"},
                      RefusedCase{"SecondsEndless", {"--seconds", "inf"}, "above 0 and at most 1000000"},
                      RefusedCase{"SecondsNegative", {"--seconds", "-1"}, "above 0 and at most 1000000"},
                      RefusedCase{"FramesNegative", {"--frames", "-5"}, "from 1 to 60000000"},
                      RefusedCase{"FramesHuge", {"--frames", "99999999999999999"}, "from 1 to 60000000"},
                      RefusedCase{"FramesNotWhole", {"--frames", "2.5"}, "whole number"},
                      RefusedCase{"EmptyDataFolder", {"--data-dir", ""}, "--data-dir needs a folder"},
                      RefusedCase{"WindowTooSmall", {"--window", "100x100"}, "from 320x240 to 16384x16384"},
                      RefusedCase{"WindowNotASize", {"--window", "big"}, "WIDTHxHEIGHT"},
                      RefusedCase{"WindowWhenHeadless", {"--headless", "--window", "800x600"}, "need a window"},
                      RefusedCase{"FullscreenWhenHeadless", {"--headless", "--fullscreen"}, "need a window"},
                      RefusedCase{"BulletCamBothWays", {"--bullet-cam", "--no-bullet-cam"}, "contradict"},
                      RefusedCase{"LevelsWithoutTheBot", {"--levels", "3"}, "--levels needs --bot"},
                      RefusedCase{"NoLevels", {"--bot", "--levels", "0"}, "from 1 to 100000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppOptions, WindowSizeFullscreenAndSecondsAreTaken) {
    const ParsedOptions parsed = parse_options({"--window", "800x600", "--fullscreen", "--seconds", "2.5"});
    // The assertion ends the test on a refusal, because the lines below read through the optional.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.output;
    EXPECT_EQ(parsed.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(parsed.options->fullscreen);
    // A fraction is fine for --seconds, while the same 2.5 is refused for --frames in the cases
    // above.
    EXPECT_DOUBLE_EQ(*parsed.options->seconds, 2.5);
    EXPECT_FALSE(parsed.options->fixed_step) << "a window keeps the real time unless asked";
    EXPECT_TRUE(parse_options({"--window", "800x600", "--fixed-step"}).options->fixed_step);
    EXPECT_FALSE(parse_options({}).options->window.has_value()) << "no --window: the remembered size rules";
}

struct GraphicsCase {
    const char* name;
    std::vector<std::string> arguments;
    // Stored 0 and never stored are separate cases, and both must give full graphics.
    int stored;  ///< the opt_low_graphics setting; -1: never stored
    bool detailed;
};

class ChosenGraphics : public ::testing::TestWithParam<GraphicsCase> {};

TEST_P(ChosenGraphics, ShadowsAntialiasingAndNormalMapsGoOffByTheOptionOrTheStoredSetting) {
    const GraphicsCase& c = GetParam();
    TempFolder data;
    const auto prefs = Prefs::open(data / "settings.db");
    // With -1 the key is left out of the store, so the case tests the default and not a stored
    // value.
    if (c.stored >= 0) prefs->set_int(kLowGraphicsSetting, c.stored);
    const ParsedOptions parsed = parse_options(c.arguments);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.output;
    // Either source alone is enough to lower the quality: --low-graphics with nothing stored and a
    // stored 1 with no option both give false for all three flags.
    const GraphicsQuality quality = chosen_graphics(*parsed.options, *prefs);
    EXPECT_EQ(quality.shadows, c.detailed);
    EXPECT_EQ(quality.antialiasing, c.detailed);
    EXPECT_EQ(quality.normal_maps, c.detailed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenGraphics,
                         ::testing::Values(GraphicsCase{"FullByDefault", {}, -1, true},
                                           GraphicsCase{"TheOption", {"--low-graphics"}, -1, false},
                                           GraphicsCase{"TheStoredSetting", {}, 1, false},
                                           GraphicsCase{"TheSettingTurnedBackOff", {}, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BulletCamCase {
    const char* name;
    std::vector<std::string> arguments;
    bool wanted;
};

class BulletCamOption : public ::testing::TestWithParam<BulletCamCase> {};

TEST_P(BulletCamOption, PlaysInAWindowAndHeadlessOnlyWhenAsked) {
    const ParsedOptions parsed = parse_options(GetParam().arguments);
    ASSERT_TRUE(parsed.options.has_value()) << parsed.output;
    // An explicit option beats the default, and the default depends on the window: on with one,
    // off when headless. Both options together never get this far, since parse_options refuses
    // them.
    EXPECT_EQ(bullet_cam_wanted(*parsed.options), GetParam().wanted);
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletCamOption,
                         ::testing::Values(BulletCamCase{"OnInAWindow", {}, true},
                                           BulletCamCase{"OffByTheOption", {"--no-bullet-cam"}, false},
                                           BulletCamCase{"OffHeadless", {"--headless"}, false},
                                           BulletCamCase{"HeadlessWhenAsked", {"--headless", "--bullet-cam"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --bot alone leaves the default scene as it is. A scene given with --scene comes back exactly as
// typed, "1" or "main_menu", not turned into a file path.
TEST(AppOptions, TheGameAndTheBotOpenOnTheStartupScene) {
    EXPECT_EQ(parse_options({}).options->scene, "startup");
    EXPECT_EQ(parse_options({"--bot"}).options->scene, "startup");
    EXPECT_EQ(parse_options({"--bot", "--scene", "1"}).options->scene, "1");
    EXPECT_EQ(parse_options({"--bot", "--scene", "main_menu"}).options->scene, "main_menu");
}

}  // namespace
}  // namespace rl
