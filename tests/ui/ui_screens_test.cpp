// The test canvas drawn on three screen sizes reads the same: every element keeps its anchor
// and scales with the screen. With RIDGELINE_UI_SHOTS=DIR the frames are also written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_types.h"
#include "tests/render/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace rl {
namespace {

// Draws one canvas scene at a given screen size and checks that its rects, and two sampled pixels,
// sit where the scaled layout puts them. Each Screen feeds one run: its size sets both the render
// target and the viewport, and its name goes into the test's name and the picture's file name. The
// window is there for its OpenGL context, so it stays 64x64 whatever size is drawn. One frame has
// to run before the rects and pixels are read.
struct Screen {
    const char* name;
    int width, height;
};

class UiScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(UiScreens, TheTestCanvasKeepsItsLayoutScaled) {
    const Screen screen = GetParam();
    WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.mode = test::test_window_mode();
    std::string error;
    const std::unique_ptr<Window> window = test::open_test_window(settings, error);
    // A machine without a context skips the test, but a renderer that fails on a working context
    // is an error.
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 context can be had here: " << error;
    std::unique_ptr<Renderer> renderer = Renderer::create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->use_target(renderer->create_target(screen.width, screen.height));
    {
        // The block ends the engine before the renderer is reset, because the render system holds
        // a plain pointer to it.
        EngineSettings engine_settings;
        engine_settings.asset_root = std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "assets";
        Engine engine(engine_settings);
        register_ui_types();
        register_types<Camera>();
        const Viewport view{0, 0, screen.width, screen.height};
        engine.system<RenderSystem>().attach(renderer.get(), view);
        Scene& scene = engine.scenes().load_now(test::ui_fixture("test_canvas.scene.json").string());
        engine.frame();

        // The factor comes from the canvas itself, so the checks cover how elements follow the
        // scale, not how the scale is chosen.
        const float s = scene.find("Canvas")->get_component<Canvas>()->scale_factor();
        const auto rect_of = [&](const char* path) { return scene.find(path)->get_component<UiRect>()->screen_rect(); };
        const PixelRect pause = rect_of("Canvas/TopBar/Pause");
        // The right edge is compared, not x: at a scale of 1 on a 1280 wide screen it would be
        // 1260.
        EXPECT_NEAR(pause.x + pause.width, screen.width - 20 * s, 0.5f) << "pause stays by the right edge";
        EXPECT_NEAR(pause.width, 64 * s, 0.5f);
        const PixelRect bar = rect_of("Canvas/TopBar");
        EXPECT_NEAR(bar.width, screen.width, 0.5f) << "the bar spans the screen";
        // Screen y grows upwards, so the bar's lower edge lies 90 canvas units below the top of
        // the screen.
        EXPECT_NEAR(bar.y, screen.height - 90 * s, 0.5f);
        const PixelRect play = rect_of("Canvas/Buttons/Play");
        EXPECT_NEAR(play.x + play.width * 0.5f, screen.width * 0.5f, 0.5f) << "the buttons stay centred";

        const Image frame = renderer->read_pixels(view);
        // Image rows count from the top while rects count from the bottom, so y 0 reads the last
        // row, height - 1.
        const auto pixel = [&](Vec2 p) { return frame.at(int(p.x), frame.height - 1 - int(p.y)); };
        // Six units in from the left edge, at half height, lands on the button's border at each
        // scale.
        const Rgba8 play_frame = pixel({play.x + 6 * s, play.y + play.height * 0.5f});
        const Rgba8 sky = pixel({screen.width * 0.5f, screen.height * 0.1f + 30 * s});
        EXPECT_FALSE(test::near_color(play_frame, sky, 12)) << "the button's frame is drawn";
        if (const char* folder = std::getenv("RIDGELINE_UI_SHOTS")) {
            std::string written;
            save_png(frame, std::filesystem::path(folder) / (std::string("test_canvas_") + screen.name + ".png"), written);
        }
    }
    renderer.reset();
}

// One 4:3 screen and two 16:9 ones, so both a change of shape and a plain change of size are
// covered.
INSTANTIATE_TEST_SUITE_P(Sizes, UiScreens,
                         ::testing::Values(Screen{"800x600", 800, 600}, Screen{"1280x720", 1280, 720},
                                           Screen{"1920x1080", 1920, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string("s") + info.param.name; });

}  // namespace
}  // namespace rl
