// The scaling matrix places a 1280 × 800 layout on any screen, for drawing and for the pointer;
// skins and styles come from scene files.
#include <gtest/gtest.h>

#include "platform/engine/scene_loader.h"
#include "platform/ui/immediate/immediate_gui.h"
#include "tests/ui/immediate/gui_test_support.h"

namespace rl {
namespace {

// Checks what immediate-mode calls turn into by reading the ImmediateGui command list after a
// frame, and how skins arrive from scene text. Drawing lambdas set the matrix, color or skin on
// the Gui they are given, then draw; those settings affect the calls that follow. Commands appear
// in drawing order, so the tests address them by index and check the count first. On the 1920 x
// 1080 screens a 1280 x 800 layout scales by 1.5 across and 1.35 down.
TEST(GuiLayoutTest, MatrixScalesTheDesignToTheScreen) {
    test::GuiRig rig({1920, 1080});
    rig.probe->draw = [&](Gui& gui) {
        gui.matrix = GuiMatrix::fit({1280, 800}, gui.screen_size());
        gui.box({0, 0, 1280, 800});
        gui.label({100, 200, 400, 40}, "COINS");
    };
    rig.engine->frame();
    const auto& commands = rig.engine->system<ImmediateGui>().commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].rect, (GuiRect{0, 0, 1920, 1080}));
    EXPECT_EQ(commands[1].rect, (GuiRect{150, 270, 600, 54}));  // 1.5 times wider, 1.35 times taller
    EXPECT_EQ(commands[1].scale, Vec2(1.5f, 1.35f));

    // The scale is applied before the offset, and sizes take the scale alone: x = 1 * 2 + 10 = 12,
    // y = 2 * 2 + 20 = 24, width 3 * 2 = 6, height 4 * 2 = 8.
    const GuiMatrix shifted{{2, 2}, {10, 20}};
    EXPECT_EQ(shifted.apply({1, 2, 3, 4}), (GuiRect{12, 24, 6, 8}));
}

TEST(GuiLayoutTest, PointerHitsTheScaledButton) {
    test::GuiRig rig({1920, 1080});
    int clicks = 0;
    rig.probe->draw = [&](Gui& gui) {
        gui.matrix = GuiMatrix::fit({1280, 800}, gui.screen_size());
        clicks += gui.button({1000, 700, 200, 80}, "Back") ? 1 : 0;  // on screen: 1500..1800 × 945..1053
    };
    for (const Vec2 at : {Vec2(1190, 770), Vec2(1700, 1000)}) {  // design point (outside), then screen point (inside)
        rig.press(at);
        rig.engine->frame();
        rig.release(at);
        rig.engine->frame();
    }
    EXPECT_EQ(clicks, 1);
}

TEST(GuiLayoutTest, AStyleIconSitsAtItsOffsetInTheScaledWidgetTintedByBoth) {
    test::GuiRig rig({1920, 1080});
    GuiStyle style;
    style.background = "button";
    style.icon = "icon_first-aid-kit";
    // Measured from the widget's corner in design units: 200 + 20 and 100 + 10 give (220, 110),
    // which scales to (330, 148.5), and 100 x 100 becomes 150 x 135.
    style.icon_rect = {20, 10, 100, 100};
    style.icon_color = {1, 0, 0, 1};
    rig.probe->draw = [&](Gui& gui) {
        gui.matrix = GuiMatrix::fit({1280, 800}, gui.screen_size());
        // Multiplied with the icon's own color channel by channel: (1, 0, 0, 1) by (0.5, 0.5, 0.5,
        // 1) gives (0.5, 0, 0, 1).
        gui.color = {0.5f, 0.5f, 0.5f, 1};
        gui.button({200, 100, 240, 200}, "x3", style);
    };
    rig.engine->frame();
    const auto& commands = rig.engine->system<ImmediateGui>().commands();
    // One button yields two commands: the background carrying the text, then the icon without any.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].picture, "button");
    EXPECT_EQ(commands[0].text, "x3");
    EXPECT_EQ(commands[1].picture, "icon_first-aid-kit");
    EXPECT_EQ(commands[1].rect, (GuiRect{330, 148.5f, 150, 135}));
    EXPECT_EQ(commands[1].color, Vec4(0.5f, 0, 0, 1));
    EXPECT_TRUE(commands[1].text.empty());
}

TEST(GuiLayoutTest, EachGuiStartsWithNoScalingAndTheStandardSkin) {
    test::GuiRig rig({1920, 1080});
    // The Gui is given a pointer to this skin, so it has to outlive the frame that draws with it.
    GuiSkin skin;
    skin.box.background = "panel";
    Object& other = rig.engine->scenes().active_scene().create_object("Other");
    rig.probe->draw = [&](Gui& gui) {
        gui.matrix = GuiMatrix::scaling({3, 3});
        gui.skin = &skin;
        gui.box({0, 0, 10, 10});
    };
    // Sets neither matrix nor skin, so a width of 10 here instead of 30 shows that nothing carried
    // over from the first probe's Gui, which draws earlier in the same frame.
    other.add_component<test::GuiProbe>().draw = [](Gui& gui) { gui.box({0, 0, 10, 10}); };
    rig.engine->frame();
    const auto& commands = rig.engine->system<ImmediateGui>().commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].rect.width, 30.0f);
    EXPECT_EQ(commands[0].picture, "panel");
    EXPECT_EQ(commands[1].rect.width, 10.0f);
    EXPECT_EQ(commands[1].picture, "panel_dark");
}

class SkinHolder : public Component {
public:
    GuiSkin skin;
    GuiRect area;
    // These names are the keys the scene text uses, so renaming one here means changing the JSON
    // below too.
    static void reflect(Reflect<SkinHolder>& r) { r.field("skin", &SkinHolder::skin).field("area", &SkinHolder::area); }
};

TEST(GuiLayoutTest, SkinsAndRectanglesLoadFromScenes) {
    // Registered before loading, because the scene text refers to the component by its type name.
    register_types<SkinHolder>();
    test::GuiRig rig;
    Scene scene(*rig.engine, "inline");
    SceneLoader(rig.engine->prefabs()).load_scene_text(R"({"objects": [{"name": "Store", "components": [{
        "type": "SkinHolder",
        "area": {"x": 10, "y": 20, "width": 300, "height": 60},
        "skin": {"button": {"background": "round", "font": "title", "font_size": 40},
                 "custom_styles": [{"name": "coins", "text_color": [1, 0.8, 0.2, 1], "alignment": "middle_right"}]}}]}]})",
                                                       "inline.scene.json", scene);
    const SkinHolder& holder = *scene.find("Store")->get_component<SkinHolder>();
    EXPECT_EQ(holder.area, (GuiRect{10, 20, 300, 60}));
    EXPECT_EQ(holder.skin.button.background, "round");
    EXPECT_EQ(holder.skin.button.font_size, 40);
    EXPECT_EQ(holder.skin.box.background, "panel_dark") << "styles the scene leaves alone keep the standard look";
    EXPECT_EQ(holder.skin.custom(0).alignment, "middle_right");
    // Addresses are compared to prove that the label style itself is returned, not an equal copy;
    // the scene defines a single custom style, so 18 is out of range.
    EXPECT_EQ(&holder.skin.custom(18), &holder.skin.label) << "a style number the skin lacks falls back to the label";
}

}  // namespace
}  // namespace rl
