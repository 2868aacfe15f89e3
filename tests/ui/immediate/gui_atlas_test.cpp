// The interface atlas: every frame the interface names is there, inside the picture, and a
// broken index is refused with the sprite at fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/png_file.h"
#include "platform/ui/immediate/gui_atlas.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

// Checks the real atlas in the source tree, so renaming or dropping a listed sprite fails here.
TEST(GuiAtlasTest, GameAtlasHoldsTheFramesAndIcons) {
    std::string error;
    const auto atlas = GuiAtlas::load(RIDGELINE_SOURCE_ROOT "/assets/ui/atlas.json", error);
    // Asserted, since the next line reads through the atlas; the loader's own message explains a
    // failure.
    ASSERT_TRUE(atlas) << error;
    const auto image = load_png(atlas->image_file(), error);
    ASSERT_TRUE(image) << error;
    // Sprite rectangles are in pixels of the size the index states, so that size has to match the
    // picture's.
    EXPECT_EQ(image->width, atlas->width());
    EXPECT_EQ(image->height, atlas->height());
    for (const char* name : {"button", "button_pressed", "panel", "panel_dark", "bar_bg", "bar_fill", "round", "checkbox",
                             "checkmark", "slider_handle", "white", "icon_pause-button", "icon_shopping-cart",
                             "icon_first-aid-kit", "icon_padlock", "icon_coins"}) {
        EXPECT_TRUE(atlas->find(name)) << name;
    }
    const GuiSprite& white = *atlas->find("white");
    // Samples the middle of the sprite, which must be opaque white for a colour multiplied with it
    // to come out unchanged.
    EXPECT_EQ(image->at(white.x + white.width / 2, white.y + white.height / 2), (Rgba8{255, 255, 255, 255}));
    EXPECT_GT(atlas->find("button")->border[0], 0) << "buttons stretch by 9-slicing";
}

TEST(GuiAtlasTest, BrokenIndexNamesTheSprite) {
    TempFolder folder;
    // "ok" fits, while "spills" runs from x 60 to 68 in a picture 64 wide. No atlas.png is
    // written, so the index alone must be enough for the refusal.
    const auto index = folder.write("atlas.json", R"({"image": "atlas.png", "width": 64, "height": 64, "sprites": {
        "ok": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [0, 0, 0, 0]},
        "spills": {"x": 60, "y": 0, "w": 8, "h": 8}}})");
    std::string error;
    EXPECT_FALSE(GuiAtlas::load(index, error));
    // The message has to give both the index file and the sprite, so the entry can be found.
    EXPECT_NE(error.find("atlas.json: sprite \"spills\""), std::string::npos) << error;
}

}  // namespace
}  // namespace rl
