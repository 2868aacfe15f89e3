// The layers of the source tree, read from its #include lines: game/ builds on platform/ and the
// standard library only, platform/ never reaches up. A planted tree shows each rule bites.
#include <gtest/gtest.h>

#include "tests/layers/include_scan.h"
#include "tests/support/temp_folder.h"

namespace rl::test {
namespace {

// The build passes the root in as a macro, so the tests below read the real source tree whatever
// folder they are run from.
const std::filesystem::path source_root{RIDGELINE_SOURCE_ROOT};

TEST(SourceLayers, GameIncludesOnlyGamePlatformAndStandardHeaders) {
    const auto found = game_direct_breaches(source_root);
    EXPECT_TRUE(found.empty()) << "game/ may include only game/, platform/ and standard headers:" << describe(found);
}

TEST(SourceLayers, GameReachesNoThirdPartyHeaderThroughOurs) {
    const auto found = game_reached_breaches(source_root);
    EXPECT_TRUE(found.empty()) << "keep third-party headers out of the platform headers game/ uses "
                                  "(GLM only through platform/engine/math.h):"
                               << describe(found);
}

TEST(SourceLayers, PlatformNeverIncludesGameOrApp) {
    const auto found = platform_breaches(source_root);
    EXPECT_TRUE(found.empty()) << "platform/ must not include game/ or app/:" << describe(found);
}

TEST(TestSources, EveryCaseTableNamesItsCases) {
    // This scan also reads the file you are in. The planted macro calls further down do not count,
    // because a quote mark comes before them on their line.
    const auto found = unnamed_case_tables(source_root);
    EXPECT_TRUE(found.empty()) << "pass CaseName{} (tests/support/case_name.h) as the last argument:" << describe(found);
}

class PlantedTree : public ::testing::Test {
protected:
    TempFolder root;
};

TEST_F(PlantedTree, EachRuleNamesTheFileAndWhatItIncluded) {
    // This file breaks no rule. The header game/x.h does not exist, which is fine: a file that
    // cannot be opened counts as one without includes.
    root.write("game/mission/ok.h", "#include <vector>\n#include \"platform/engine/math.h\"\n#include \"game/x.h\"\n");
    root.write("game/mission/sdl.cpp", "#include <SDL.h>\n");
    // Blanks before and after the # are valid C++, so the scan has to accept them.
    root.write("game/mission/app.cpp", "  #  include \"app/game_app.h\"\n");
    // The direct rule allows this include; the breach lies one step further, in window.h, and
    // shows up when headers are followed.
    root.write("game/mission/deep.cpp", "#include \"platform/render/window.h\"\n");
    root.write("platform/engine/math.h", "#include <glm/glm.hpp>\n");
    root.write("platform/render/window.h", "#include <cstdint>\n#include <SDL2/SDL.h>\n");
    root.write("platform/kit/up.cpp", "#include \"game/mission/ok.h\"\n");

    // The breaches come in the order of the sorted paths, so the whole text can be compared.
    EXPECT_EQ(describe(game_direct_breaches(root.path())),
              "\n  game/mission/app.cpp includes \"app/game_app.h\"\n  game/mission/sdl.cpp includes <SDL.h>");
    // app.cpp is missing here because app/ headers are not followed, and sdl.cpp has no "through"
    // because it includes the header itself. The GLM include in math.h is allowed.
    EXPECT_EQ(describe(game_reached_breaches(root.path())),
              "\n  game/mission/deep.cpp includes <SDL2/SDL.h> through platform/render/window.h"
              "\n  game/mission/sdl.cpp includes <SDL.h>");
    EXPECT_EQ(describe(platform_breaches(root.path())), "\n  platform/kit/up.cpp includes \"game/mission/ok.h\"");
}

TEST_F(PlantedTree, CaseTablesWithoutANameGeneratorAreFound) {
    // Both calls have four arguments. The commas in the strings, in f(1, 2) and in the raw string
    // must not be counted.
    root.write("tests/kit/named_test.cpp",
               "INSTANTIATE_TEST_SUITE_P(Table, Named, ::testing::Values(Case{\"a, b\", f(1, 2)}), CaseName{});\n"
               "INSTANTIATE_TEST_SUITE_P(Raw, Strings, ::testing::Values(R\"([{\"a\": 1, \"b\": 2}])\", ','),\n"
               "                         CaseName{});\n");
    // Three arguments; the comma in the comment must not pass for a fourth.
    root.write("tests/kit/unnamed_test.cpp",
               "INSTANTIATE_TEST_SUITE_P(Seeds, Mission,\n    ::testing::Values(1, 2, 3) /* seeds, more */);\n");
    EXPECT_EQ(describe(unnamed_case_tables(root.path())),
              "\n  tests/kit/unnamed_test.cpp includes the unnamed cases of Mission");
}

}  // namespace
}  // namespace rl::test
