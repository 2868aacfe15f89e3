// The touch controls drawn over the frame: a translucent stick and button lighten the picture.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/kit/control_state.h"
#include "platform/render/render_system.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"
#include "tests/render/test_support.h"

namespace rl {
namespace {

class TouchOverlay : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine_ = std::make_unique<Engine>();
        engine_->system<RenderSystem>().attach(renderer_.get(), full_view());
    }
    void TearDown() override {
        engine_.reset();
        test::GlTest::TearDown();
    }
    Scene& scene() { return engine_->scenes().active_scene(); }
    /// The pixel at screen coordinates (bottom-left origin) of the last frame.
    Rgba8 screen(int x, int y) {
        const Image image = renderer_->read_pixels(full_view());
        return image.at(x, image.height - 1 - y);
    }
    static int brightness(Rgba8 c) { return c.r + c.g + c.b; }

    std::unique_ptr<Engine> engine_;
};

TEST_F(TouchOverlay, StickAndButtonAreDrawnOverTheFrame) {
    // Over the light sky near the ground a translucent white adds a few tens of levels.
    // Defaults on 160 × 120: the stick round (24, 30) with radius 14.4, the button over
    // (128, 24)–(147, 43).
    Object& ui = scene().create_object("TouchControls");
    TouchJoystick& stick = ui.add_component<TouchJoystick>();
    ui.add_component<TouchButton>();
    engine_->frame();
    const int sky = brightness(screen(80, 30));
    EXPECT_GT(brightness(screen(24, 30)), sky + 20) << "the stick's centre";
    EXPECT_GT(brightness(screen(137, 33)), brightness(screen(80, 33)) + 20) << "the button";
    EXPECT_LE(std::abs(brightness(screen(24 + 20, 30)) - sky), 6) << "outside the stick's circle";

    stick.set_enabled(false);
    engine_->frame();
    EXPECT_LE(std::abs(brightness(screen(24, 30)) - sky), 6) << "a disabled stick is not drawn";
}

}  // namespace
}  // namespace rl
