#pragma once
// The game's window and its OpenGL 3.3 core context.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/frame_pacer.h"

namespace rl {

/// The advice every window failure ends with.
inline constexpr std::string_view kHeadlessHint = "run with --headless to play without a window";

enum class WindowMode {
    visible,    ///< a window on the desktop; fails when there is no display
    hidden,     ///< an unmapped window on the desktop's video driver (works under Xvfb)
    offscreen,  ///< no display server at all (EGL surfaceless); falls back to hidden
};

struct WindowSettings {
    std::string title = "Ridgeline '44";
    int width = 1280;             ///< screen points, at least 1
    int height = 720;             ///< screen points, at least 1
    bool resizable = true;
    bool fullscreen = false;      ///< borderless, the desktop's size
    bool vsync = true;
    bool high_dpi = true;         ///< a drawable at the display's full pixel density
    int target_frame_rate = 0;    ///< frames per second; 0 or less: as fast as vsync allows
    WindowMode mode = WindowMode::visible;
};

/// Size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// One SDL window whose OpenGL context stays current while it lives. One window per process.
/// Event pumping belongs to the input library; it matches events with sdl_window_id().
class Window {
public:
    /// Opens the window and makes its context current. On failure returns null and `error` says
    /// what is missing, ending with kHeadlessHint.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The framebuffer's size in pixels (larger than size() on high-DPI displays).
    PixelSize drawable_size() const;
    /// The window's size in screen points.
    PixelSize size() const;
    void set_fullscreen(bool fullscreen);
    void toggle_fullscreen() { set_fullscreen(!fullscreen()); }
    bool fullscreen() const;
    /// False when the driver refuses to change it.
    bool set_vsync(bool enabled);
    /// True when the driver refused the last request to turn vsync on (turning it off keeps the answer).
    bool vsync_refused() const { return vsync_refused_; }
    void set_target_frame_rate(int frames_per_second) { pacer_.set_target(frames_per_second); }
    /// Keeps the desktop's screen saver and display sleep away while the game runs.
    void keep_screen_awake(bool awake);
    void set_title(const std::string& title);
    /// Waits as the target frame rate asks, then shows the frame drawn.
    void present();

    WindowMode mode() const { return mode_; }
    std::uint32_t sdl_window_id() const;
    /// The SDL_Window*, for the input library only.
    void* native_handle() const { return window_; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& video_driver() const { return driver_; }
    /// OpenGL version and renderer, for the log.
    const std::string& gl_description() const { return gl_description_; }

private:
    Window() = default;
    /// One attempt on one SDL video driver (empty: SDL's own choice).
    bool start(const WindowSettings& settings, const std::string& driver, std::string& error);
    bool create_context(const WindowSettings& settings, std::string& error);
    void stop();

    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    WindowMode mode_ = WindowMode::visible;
    std::string driver_;
    std::string gl_description_;
    FramePacer pacer_;
    bool video_started_ = false;
    bool vsync_refused_ = false;
};

}  // namespace rl
