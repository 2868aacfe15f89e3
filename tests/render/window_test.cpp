// Opening the window, and the messages when it cannot be opened.
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/render/test_support.h"

namespace rl {
namespace {

// On success error is not looked at; on failure the window is null and error carries the reason.
// An offscreen window of 200 by 100 has to report the same numbers in drawable pixels as in window
// size.
TEST(Window, OffscreenWindowHasAGl33ContextOfTheAskedSize) {
    WindowSettings settings;
    settings.mode = WindowMode::offscreen;
    settings.width = 200;
    settings.height = 100;
    std::string error;
    const std::unique_ptr<Window> window = test::open_test_window(settings, error);
    // The skip also returns from the test, so the lines below never dereference a null window.
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 context can be had here: " << error;
    EXPECT_EQ(window->drawable_size(), (PixelSize{200, 100}));
    EXPECT_EQ(window->size(), (PixelSize{200, 100}));
    EXPECT_NE(window->gl_description().find("OpenGL"), std::string::npos);
    EXPECT_NE(window->sdl_window_id(), 0u);
    EXPECT_FALSE(window->fullscreen());
    // Offscreen windows keep the fullscreen state too: the first toggle turns it on, the second
    // brings it back off.
    window->toggle_fullscreen();
    EXPECT_TRUE(window->fullscreen());
    window->toggle_fullscreen();
    EXPECT_FALSE(window->fullscreen());
    window->present();  // no target rate: returns at once
}

TEST(Window, VisibleWindowWithoutADisplaySaysToRunHeadless) {
    // Both guards are named locals, so they last until the test ends and cover the opening of the
    // window below.
    const test::ScopedEnv display("DISPLAY", std::nullopt);
    const test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    WindowSettings settings;
    settings.mode = WindowMode::visible;
    std::string error;
    const std::unique_ptr<Window> window = test::open_test_window(settings, error);
    if (window) GTEST_SKIP() << "This machine shows windows without X11 or Wayland (" << window->video_driver() << ")";
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(Window, DriverWithoutOpenGl33SaysSoAndToRunHeadless) {
    // Mesa honours this override, read once per process (ctest runs each test in its own);
    // other drivers ignore it and the test has nothing to show.
    const test::ScopedEnv old_gl("MESA_GL_VERSION_OVERRIDE", "3.2");
    // Width and height stay at their defaults, since only the context version matters here.
    WindowSettings settings;
    settings.mode = WindowMode::offscreen;
    std::string error;
    const std::unique_ptr<Window> window = test::open_test_window(settings, error);
    if (window) {
        GTEST_SKIP() << "The driver did not take MESA_GL_VERSION_OVERRIDE (Mesa reads it once per process; run this "
                        "test on its own): "
                     << window->gl_description();
    }
    EXPECT_NE(error.find("OpenGL 3.3"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

// A missing context must come back as a false result with a reason, and the text has to point to
// the step that was left out.
TEST(Renderer, WithoutAContextItRefusesInsteadOfAborting) {
    std::string error;
    EXPECT_FALSE(Renderer::create(error));
    EXPECT_NE(error.find("open the window"), std::string::npos) << error;
}

}  // namespace
}  // namespace rl
