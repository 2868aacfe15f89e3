// The command line: numbers out of range, not numbers at all or empty folders are refused with
// their limits in a line a person reads; the window options are taken.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/app_options.h"

namespace rl {
namespace {

struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  ///< text the error must hold
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedOption : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOption, ExitsWithTwoAndSaysTheLimitsBriefly) {
    const ParsedOptions parsed = parse_options(GetParam().arguments);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exit_code, 2);
    EXPECT_NE(parsed.output.find(GetParam().message), std::string::npos) << parsed.output;
    EXPECT_LT(parsed.output.size(), 200u) << parsed.output;
}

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
                      RefusedCase{"FullscreenWhenHeadless", {"--headless", "--fullscreen"}, "need a window"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppOptions, WindowSizeFullscreenAndSecondsAreTaken) {
    const ParsedOptions parsed = parse_options({"--window", "800x600", "--fullscreen", "--seconds", "2.5"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.output;
    EXPECT_EQ(parsed.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(parsed.options->fullscreen);
    EXPECT_DOUBLE_EQ(*parsed.options->seconds, 2.5);
    EXPECT_FALSE(parse_options({}).options->window.has_value()) << "no --window: the remembered size rules";
}

TEST(AppOptions, TheGameOpensOnTheStartupSceneAndTheBotOnTheMission) {
    EXPECT_EQ(parse_options({}).options->scene, "startup");
    EXPECT_EQ(parse_options({"--bot"}).options->scene, "1");
    EXPECT_EQ(parse_options({"--bot", "--scene", "main_menu"}).options->scene, "main_menu");
}

}  // namespace
}  // namespace rl
