// The immediate-mode interface drawn over the frame: tinted boxes, 9-sliced buttons from the
// atlas and text, in the layout's top-left coordinates.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/png_file.h"
#include "tests/render/test_support.h"
#include "tests/ui/immediate/gui_test_support.h"

namespace rl {
namespace {

class GuiOverlay : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        rig_ = std::make_unique<test::GuiRig>(Vec2(kWidth, kHeight));
        rig_->engine->system<RenderSystem>().attach(renderer_.get(), full_view());
    }
    void TearDown() override {
        rig_.reset();
        test::GlTest::TearDown();
    }
    /// The pixel at layout coordinates (top-left origin) of the last frame.
    Rgba8 at(int x, int y) { return renderer_->read_pixels(full_view()).at(x, y); }

    std::unique_ptr<test::GuiRig> rig_;
};

TEST_F(GuiOverlay, BoxesButtonsAndTextAreDrawn) {
    GuiStyle plain;
    plain.background = "white";
    GuiStyle text;
    text.font_size = 20;
    text.text_color = {0, 0, 0, 1};
    text.alignment = "middle_center";
    rig_->probe->draw = [&](Gui& gui) {
        gui.matrix = GuiMatrix::fit({320, 240}, gui.screen_size());  // a layout twice the screen's size
        gui.color = {1, 0, 0, 1};
        gui.box({0, 0, 80, 240}, "", plain);  // the left quarter, red
        gui.color = {1, 1, 1, 1};
        gui.button({160, 20, 140, 80}, "");
        gui.box({160, 140, 140, 80}, "", plain);
        gui.label({160, 140, 140, 80}, "MMM", text);
    };
    rig_->engine->frame();
    const Rgba8 sky = at(60, 60);
    EXPECT_TRUE(test::near_color(at(10, 60), {255, 0, 0, 255})) << "the tinted box";
    EXPECT_FALSE(test::near_color(sky, {255, 0, 0, 255}, 40)) << "nothing drawn beside it";

    const Rgba8 button = at(115, 30);  // the button's middle on screen
    EXPECT_GT(button.g, button.b + 20) << "olive-drab face";
    EXPECT_GT(button.g, 40);

    int dark = 0;  // black text over the white box, screen (80..150, 70..110)
    for (int x = 85; x < 145; ++x) dark += at(x, 90).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 5) << "the label's letters";
    EXPECT_TRUE(test::near_color(at(82, 72), {255, 255, 255, 255})) << "the box's corner has no text";

    rig_->probe->draw = nullptr;
    rig_->engine->frame();
    EXPECT_TRUE(test::near_color(at(10, 60), sky, 6)) << "what is not asked again is gone";
}

}  // namespace
}  // namespace rl
