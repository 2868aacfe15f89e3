/*
 * Opens one SDL window with an OpenGL context and shows its frames at the wanted pace. open()
 * tries one or two video drivers in turn, each with a fresh Window whose start() brings up the
 * video subsystem, then the window, then the context through create_context(). A try that fails
 * part way is cleaned up by the destructor, because stop() releases just what was reached. Once
 * open() has returned a window, the caller draws and then calls present() for each frame.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/engine/log.h"

namespace rl {
namespace {

// SDL keeps only its latest error text, so read it before another SDL call can replace it. An
// empty text becomes a phrase, so no message ends in an empty "(SDL: )".
std::string sdl_error() {
    const char* text = SDL_GetError();
    return text && *text ? text : "no reason given";
}

// A variable set to the empty string counts as not set.
bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::string no_display_reason(const std::string& driver) {
    if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
    return "the display cannot be reached (SDL fell back to its '" + driver + "' video driver)";
}

/// Drivers that draw nowhere a player could see.
bool invisible_driver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Counts from an arbitrary start, so only the difference between two readings has a meaning.
double seconds_now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

SDL_Window* sdl(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    // The offscreen driver needs no display server; where EGL is missing a hidden window may still work.
    const std::vector<std::string> drivers =
        settings.mode == WindowMode::offscreen ? std::vector<std::string>{"offscreen", ""} : std::vector<std::string>{""};
    std::string reasons;
    for (const std::string& driver : drivers) {
        // The constructor is private, which rules out make_unique. A failed try is destroyed at
        // the end of its pass and gives back its hold on the video subsystem, so the next driver
        // can be chosen.
        std::unique_ptr<Window> window(new Window());
        window->mode_ = settings.mode;
        std::string why;
        if (window->start(settings, driver, why)) {
            log::info("Window: " + window->gl_description_ + " on the '" + window->driver_ + "' video driver");
            return window;
        }
        // Without a display the fallback lands on the same driver and fails the same way; say it once.
        if (reasons.find(why) == std::string::npos) reasons += (reasons.empty() ? "" : "; then ") + why;
    }
    error = "Cannot open the game window: " + reasons + "; " + std::string(kHeadlessHint);
    return nullptr;
}

Window::~Window() { stop(); }

bool Window::start(const WindowSettings& settings, const std::string& driver, std::string& error) {
    // SDL reads the driver hint when the video subsystem starts. If it is already running, the
    // requested driver has no effect and the current one is used.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (driver.empty()) {
            // Clears the "offscreen" hint of an earlier try; otherwise the second try would ask
            // for the same driver again.
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        } else {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "the video system does not start (SDL: " + sdl_error() + ")";
        return false;
    }
    // SDL counts the starts of a subsystem. The flag is set only after a successful one, so stop()
    // matches it with exactly one quit.
    video_started_ = true;
    const char* current = SDL_GetCurrentVideoDriver();
    driver_ = current ? current : "";
    // SDL can start on such a driver without an error, and the player would then see nothing, so a
    // visible window treats it as a failure. The other modes accept it.
    if (settings.mode == WindowMode::visible && invisible_driver(driver_)) {
        error = no_display_reason(driver_);
        return false;
    }
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.mode == WindowMode::visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.fullscreen && settings.mode == WindowMode::visible) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of 0 or less becomes 1.
    const int width = std::max(settings.width, 1), height = std::max(settings.height, 1);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        error = "no " + std::to_string(width) + "x" + std::to_string(height) + " OpenGL window on the '" + driver_ +
                "' video driver (SDL: " + sdl_error() + ")";
        return false;
    }
    if (!create_context(settings, error)) return false;
    pacer_.set_target(settings.target_frame_rate);
    return true;
}

bool Window::create_context(const WindowSettings& settings, std::string& error) {
    context_ = SDL_GL_CreateContext(sdl(window_));
    // The context must be current before the glGetString calls below, which have nothing to ask
    // without one.
    if (!context_ || SDL_GL_MakeCurrent(sdl(window_), context_) != 0) {
        error = "no OpenGL 3.3 core context on the '" + driver_ + "' video driver (SDL: " + sdl_error() + ")";
        return false;
    }
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        // glGetString gives null on an error, and a std::string must not be built from null.
        return std::string(value ? value : "unknown");
    };
    gl_description_ = "OpenGL " + text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33 and passes,
    // 3.2 is 32 and fails. OpenGL ES is turned down whatever its number.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 core is needed but the driver gives " + gl_description_;
        return false;
    }
    // Hidden and offscreen windows serve tests and benchmarks, which must not wait for a display.
    if (settings.mode == WindowMode::visible) {
        // The result is ignored on purpose: a refusal is logged and remembered, but the window
        // still opens.
        set_vsync(settings.vsync);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

// Releases in the reverse order of creation: the context, its window, then the subsystem. Clearing
// the members makes a second call do nothing.
void Window::stop() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(sdl(window_));
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    video_started_ = false;
}

PixelSize Window::drawable_size() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(sdl(window_), &size.width, &size.height);
    return size;
}

PixelSize Window::size() const {
    PixelSize size;
    SDL_GetWindowSize(sdl(window_), &size.width, &size.height);
    return size;
}

void Window::set_fullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(sdl(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning("Window: cannot " + std::string(fullscreen ? "enter" : "leave") + " fullscreen (SDL: " +
                     sdl_error() + ")");
    }
}

// The borderless desktop flag contains this bit, so the test holds for both kinds of SDL
// fullscreen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::keep_screen_awake(bool awake) {
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool Window::set_vsync(bool enabled) {
    if (enabled) vsync_refused_ = false;
    // Adaptive vsync first: a late frame tears instead of waiting a whole refresh.
    if (enabled && SDL_GL_SetSwapInterval(-1) == 0) return true;
    // Reached when turning vsync off, or when the driver has no adaptive mode; 1 then waits for
    // the next refresh.
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0) return true;
    if (enabled) vsync_refused_ = true;
    log::warning(std::string("Window: the driver refuses to turn vsync ") + (enabled ? "on" : "off") + " (SDL: " +
                 sdl_error() + ")");
    return false;
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(sdl(window_), title.c_str()); }

void Window::present() {
    const double wait = pacer_.wait(seconds_now());
    // The cast drops the fraction of a millisecond: a wait of 0.0167 s asks for 16 ms, and one
    // under 1 ms asks for 0.
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    SDL_GL_SwapWindow(sdl(window_));
    // The clock is read again because the delay and the swap both take time, and the swap may
    // block for vsync.
    pacer_.presented(seconds_now());
}

std::uint32_t Window::sdl_window_id() const { return SDL_GetWindowID(sdl(window_)); }

}  // namespace rl
