#pragma once
// Helpers shared by the render tests: a private temporary folder, environment overrides and a
// ready OpenGL context.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace rl::test {

/// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info ? info->test_suite_name() : "suite") + "_" +
                                 (info ? info->name() : "test") + "_" + std::to_string(::getpid());
        path_ = std::filesystem::temp_directory_path() / ("rl_render_" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Sets (or with nothing, removes) an environment variable until it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_.c_str(), old_->c_str(), 1) : ::unsetenv(name_.c_str()); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// Keeps Mesa's driver mapped after the window closes. Its caches live in its globals; once SDL
/// unloads it, LeakSanitizer (the asan build) would take them for leaks of ours.
inline void pin_gl_driver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

/// While it lives, LeakSanitizer ignores what this thread allocates: the video driver and D-Bus
/// keep allocations from start-up that they never give back, and we cannot free them for them.
class IgnoreDriverLeaks {
public:
    IgnoreDriverLeaks() {
        if (__lsan_disable) __lsan_disable();
    }
    ~IgnoreDriverLeaks() {
        if (__lsan_enable) __lsan_enable();
    }
    IgnoreDriverLeaks(const IgnoreDriverLeaks&) = delete;
    IgnoreDriverLeaks& operator=(const IgnoreDriverLeaks&) = delete;
};

/// Opens a window with driver start-up leaks ignored and the driver pinned.
inline std::unique_ptr<Window> open_test_window(const WindowSettings& settings, std::string& error) {
    const IgnoreDriverLeaks ignore;
    std::unique_ptr<Window> window = Window::open(settings, error);
    if (window) pin_gl_driver();
    return window;
}

/// How GL tests open their window: offscreen (no display needed) unless RIDGELINE_TEST_WINDOW=hidden.
inline WindowMode test_window_mode() {
    const char* mode = std::getenv("RIDGELINE_TEST_WINDOW");
    return mode && std::string(mode) == "hidden" ? WindowMode::hidden : WindowMode::offscreen;
}

/// A hidden window, a renderer and an offscreen target of kWidth × kHeight that frames draw into.
/// Skips the test, saying why, only when this machine has no OpenGL 3.3 at all.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.mode = test_window_mode();
        std::string error;
        window_ = open_test_window(settings, error);
        if (!window_) GTEST_SKIP() << "No OpenGL 3.3 context can be had here: " << error;
        renderer_ = Renderer::create(error);
        ASSERT_TRUE(renderer_) << error;
        target_ = renderer_->create_target(kWidth, kHeight);
        ASSERT_TRUE(target_);
        renderer_->use_target(target_);
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    Viewport full_view() const { return {0, 0, kWidth, kHeight}; }

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    TargetHandle target_;
};

/// A hidden window with a renderer drawing into an offscreen target, for fixtures that are
/// something else first (a player rig): open() says why not when this machine has no OpenGL 3.3.
struct OffscreenGl {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    TargetHandle target;

    bool open(int width, int height, std::string& why) {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.mode = test_window_mode();
        window = open_test_window(settings, why);
        if (!window) return false;
        renderer = Renderer::create(why);
        if (!renderer) return false;
        target = renderer->create_target(width, height);
        renderer->use_target(target);
        return true;
    }
    ~OffscreenGl() { renderer.reset(); }  // inside the window's context, before it closes
};

/// True when every channel is within `tolerance` of the expected colour (alpha ignored).
inline ::testing::AssertionResult near_color(Rgba8 actual, Rgba8 expected, int tolerance = 4) {
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace rl::test
