/*
 * Loads the default font and checks the quads it lays out, the sizes it measures and the atlas it
 * draws glyphs into. The fixture gives each test its own Font. Laying out text yields one quad per
 * drawn glyph, placed around the baseline with y up and pointing into the atlas by its uvs; a
 * glyph not met before also changes the atlas and raises its version.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>

#include "tests/render/test_support.h"

namespace rl {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font_ = Font::load(kDefaultFontPath, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use font_
        // without checking it.
        ASSERT_TRUE(font_) << error;
    }
    std::unique_ptr<Font> font_;
};

TEST_F(FontTest, LaysGlyphsOnTheBaselineLeftToRight) {
    const std::vector<GlyphQuad> quads = font_->layout("Hg", {100, 50}, 32);
    ASSERT_EQ(quads.size(), 2u);
    const PixelRect h = quads[0].rect, g = quads[1].rect;
    EXPECT_NEAR(h.y, 50.0f, 1.0f);        // 'H' sits on the baseline
    EXPECT_GT(h.y + h.height, 70.0f);     // and rises above it (y up)
    EXPECT_LT(g.y, 45.0f);                // 'g' hangs below it
    EXPECT_GT(g.x, h.x + h.width - 1.0f);
    EXPECT_GE(h.x, 100.0f);
}

TEST_F(FontTest, MeasureMatchesLayoutAndCountsLines) {
    const Vec2 one = font_->measure("Ridgeline", 20);
    const std::vector<GlyphQuad> quads = font_->layout("Ridgeline", {0, 0}, 20);
    EXPECT_GT(one.x, 60.0f);
    // The measured width and the edge of the last drawn box need not coincide, hence 3 pixels of
    // slack.
    EXPECT_NEAR(quads.back().rect.x + quads.back().rect.width, one.x, 3.0f);
    EXPECT_FLOAT_EQ(one.y, font_->line_height(20));
    // "44" is the shorter line, so the width must come from the widest line, not the last.
    const Vec2 two = font_->measure("Ridgeline\n44", 20);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2.0f * font_->line_height(20));
    const std::vector<GlyphQuad> lines = font_->layout("A\nA", {0, 0}, 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].rect.y - lines[1].rect.y, font_->line_height(20), 1.0f);
}

TEST_F(FontTest, GlyphsAreRasterisedOnceIntoTheAtlas) {
    const std::uint64_t before = font_->atlas_version();
    const std::vector<GlyphQuad> first = font_->layout("Ä", {0, 0}, 24);
    const std::uint64_t after = font_->atlas_version();
    EXPECT_GT(after, before);
    font_->layout("Ä", {0, 0}, 24);
    EXPECT_EQ(font_->atlas_version(), after);
    ASSERT_EQ(first.size(), 1u);
    // The middle of the glyph's atlas cell has ink in it (atlas rows run top-down, uvs bottom-up).
    const Image& atlas = font_->atlas();
    int inked = 0;
    const int x0 = static_cast<int>(first[0].uv_min.x * atlas.width), x1 = static_cast<int>(first[0].uv_max.x * atlas.width);
    // Flipping v swaps the ends, so the top row comes from uv_max. In an atlas 256 high, v from
    // 0.75 to 1 covers rows 0 up to but not including 64.
    const int y0 = static_cast<int>((1.0f - first[0].uv_max.y) * atlas.height);
    const int y1 = static_cast<int>((1.0f - first[0].uv_min.y) * atlas.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) inked += atlas.at(x, y).a > 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 20);
}

TEST_F(FontTest, MalformedUtf8ShowsReplacementsAndNeverCrashes) {
    // C3 opens a two-byte sequence that 'b' doesn't continue, so 'b' must survive. FF is never
    // valid, and E2 82 lacks its third byte, each of the two giving its own replacement. The bytes
    // are joined one by one because "\xC3b" would take the b as a hex digit.
    const std::string broken = std::string("a") + char(0xC3) + "b" + char(0xFF) + char(0xE2) + char(0x82);
    const std::vector<GlyphQuad> quads = font_->layout(broken, {0, 0}, 16);
    EXPECT_EQ(quads.size(), 6u);  // a, U+FFFD, b, U+FFFD, U+FFFD, U+FFFD
    EXPECT_TRUE(font_->layout("", {0, 0}, 16).empty());
    EXPECT_TRUE(font_->layout(" ", {0, 0}, 16).empty());  // a space moves the pen but draws nothing
}

TEST(Font, MissingFileGivesAnErrorNamingIt) {
    const test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(Font::load(folder.path() / "nope.ttf", error));
    EXPECT_NE(error.find("nope.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace rl
