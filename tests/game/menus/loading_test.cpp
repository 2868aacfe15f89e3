// The loading panel: a background load shown as a percentage, held at "99%", then switched.
#include "game/menus/loading_text.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// Writes two small scenes, loads "here" and leaves its loading panel inactive, as a game would
// before a load. A test activates the panel first, then sends it a message by name and steps
// frames while reading the labels and the bar. Those readers go through `panel`, which belongs to
// "here", so they may be used only until that scene is replaced; after that the tests ask the
// engine instead.
class LoadingPanel : public MotionTest {
protected:
    LoadingPanel() {
        assets.write("scenes/next.scene.json", R"({ "objects": [ { "name": "Arrived" } ] })");
        // The null in "objs" checks that an empty entry does not stop the panel from hiding the
        // others.
        assets.write("scenes/here.scene.json", R"({ "objects": [
          { "name": "Hud" },
          { "name": "Loading", "active": false, "components": [
            { "type": "loading_text", "loading_string": "Loading/Dots", "percentage_loaded": "Loading/Percent",
              "loading_bar": "Loading/Bar", "objs": ["Hud", null] } ],
            "children": [ { "name": "Dots", "components": [ { "type": "UiRect" }, { "type": "Text" } ] },
                          { "name": "Percent", "components": [ { "type": "UiRect" }, { "type": "Text" } ] },
                          { "name": "Bar", "components": [ { "type": "UiRect" }, { "type": "Image", "fill_amount": 0 } ] } ] } ] })");
        engine().scenes().load_now("here");
        panel = engine().scenes().active_scene().find("Loading");
    }
    loading_text& loader() { return *panel->get_component<loading_text>(); }
    std::string percent() { return panel->find_child("Percent")->get_component<Text>()->text; }
    std::string dots() { return panel->find_child("Dots")->get_component<Text>()->text; }
    float fill() { return panel->find_child("Bar")->get_component<ui::Image>()->fill_amount; }
    std::string scene() { return engine().scenes().active_scene().name(); }

    Object* panel = nullptr;
};

TEST_F(LoadingPanel, AQuickLoadHoldsNinetyNinePercentForFifteenFramesThenSwitches) {
    panel->set_active(true);
    EXPECT_FALSE(engine().find("Hud")) << "the panel hides its objects";
    panel->send_message("start_loading", Value("next"));
    frames(1);
    EXPECT_EQ(percent(), "0%");
    // The bar and the text differ while held: the fill is 0.98 beside "99%". The scene is checked
    // on each frame, so a switch that comes too early fails at once.
    for (int frame = 1; frame <= loading_text::kHeldFrames; ++frame) {
        frames(1);
        ASSERT_EQ(percent(), "99%") << "frame " << frame;
        EXPECT_FLOAT_EQ(fill(), 0.98f);
        ASSERT_EQ(scene(), "here");
    }
    frames(1);  // "Done", and the switch at the end of this frame
    EXPECT_EQ(scene(), "next");
    EXPECT_TRUE(engine().find("Arrived"));
}

TEST_F(LoadingPanel, RestartReloadsTheActiveScene) {
    panel->set_active(true);
    panel->send_message("start_loading_loaded");
    // The reloaded scene has the same name, so the name cannot prove a reload. This reference can:
    // it turns empty once the old panel is destroyed.
    const Ref<Object> old_panel(panel);
    // The quick load above takes one frame at "0%", the held frames and one more to switch; this
    // leaves two frames to spare.
    frames(loading_text::kHeldFrames + 4);
    EXPECT_EQ(scene(), "here");
    EXPECT_FALSE(old_panel) << "a fresh copy of the scene replaced the old one";
    EXPECT_TRUE(engine().find("Hud"));
}

TEST_F(LoadingPanel, TheDotsMoveEveryEighthFrame) {
    panel->set_active(true);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 24; ++frame) {
        frames(1);
        // Keeps changes only. In 24 frames the dots step 24 / 8 = 3 times, which gives four
        // strings with the empty one at the start. No load is started, so being active is enough
        // to move them.
        if (seen.empty() || seen.back() != dots()) seen.push_back(dots());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", " .", " ..", " ..."}));
    EXPECT_EQ(loader().changer, 3);
}

TEST_F(LoadingPanel, AFailedLoadLeavesThePlayerWhereHeIsWithAClearLine) {
    panel->set_active(true);
    // Capturing starts before the message is sent, so a line logged at once is caught as well.
    LogCapture log;
    panel->send_message("start_loading", Value("nowhere"));
    frames(3);
    EXPECT_EQ(scene(), "here");
    // Must hold before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("nowhere"), std::string::npos) << log.lines().back().text;
}

}  // namespace
}  // namespace rl::test
