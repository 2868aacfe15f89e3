// The interface atlas: every frame the interface names is there, inside the picture, and a
// broken index is refused with the sprite at fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/png_file.h"
#include "platform/ui/sprite_atlas.h"
#include "tests/support/temp_folder.h"

namespace rl {
namespace {

// Loads the real interface atlas and a deliberately broken one through SpriteAtlas::load, which
// returns something false on failure and explains it in the error string. The first test goes from
// index to picture to sprites, stopping early if a load fails since the later checks need its
// result.
TEST(UiAtlasTest, GameAtlasHoldsTheFramesAndIcons) {
    std::string error;
    const auto atlas = SpriteAtlas::load(RIDGELINE_SOURCE_ROOT "/assets/ui/atlas.json", error);
    ASSERT_TRUE(atlas) << error;
    const auto image = load_png(atlas->image_file(), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(Vec2(image->width, image->height), atlas->image_size());
    for (const char* name : {"button", "button_pressed", "panel", "panel_dark", "bar_bg", "bar_fill", "round", "checkbox",
                             "checkmark", "slider_handle", "white", "icon_pause-button", "icon_shopping-cart",
                             "icon_first-aid-kit", "icon_padlock", "icon_coins"}) {
        EXPECT_TRUE(atlas->find(name)) << name;
    }
    // The middle pixel is sampled, away from the sprite's edges, and must be opaque white for
    // tinting to give exact colors.
    const PixelRect& white = atlas->find("white")->pixels;
    EXPECT_EQ(image->at(static_cast<int>(white.x + white.width / 2), static_cast<int>(white.y + white.height / 2)),
              (Rgba8{255, 255, 255, 255}));
    EXPECT_TRUE(atlas->find("button")->sliced()) << "buttons stretch by 9-slicing";
}

TEST(UiAtlasTest, BrokenIndexNamesTheSprite) {
    TempFolder folder;
    // The picture is 64 wide and "spills" runs from 60 to 68, four pixels too far; "ok" fits.
    const auto index = folder.write("atlas.json", R"({"image": "atlas.png", "width": 64, "height": 64, "sprites": {
        "ok": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [0, 0, 0, 0]},
        "spills": {"x": 60, "y": 0, "w": 8, "h": 8}}})");
    std::string error;
    EXPECT_FALSE(SpriteAtlas::load(index, error));
    EXPECT_NE(error.find("atlas.json': sprite 'spills' lies outside"), std::string::npos) << error;
}

}  // namespace
}  // namespace rl
