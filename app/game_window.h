#pragma once
// The game's window and renderer, attached to the engine's render and input systems.
#include <memory>
#include <string>

#include "app/app_options.h"

namespace rl {

class Engine;
class Renderer;
class Window;

class GameWindow {
public:
    /// Opens the window of that size (in screen points), or full screen; nullptr with `error`
    /// set when no display or no OpenGL 3.3 can be had.
    static std::unique_ptr<GameWindow> open(Engine& engine, WindowSize size, bool fullscreen, std::string& error);
    ~GameWindow();

    /// After a frame: shows it, follows resizes and the window keys (F11 fullscreen, Escape quits
    /// where no back button takes it, outside a mission).
    void present();
    void set_fullscreen(bool fullscreen);
    void set_vsync(bool on);
    /// True when the driver refused the last request to turn vsync on.
    bool vsync_refused() const;
    /// Frames per second at most; 0: as fast as vsync allows.
    void set_frame_rate_cap(int frames_per_second);
    void keep_screen_awake(bool awake);
    /// The size of the window when it was last not full screen, in screen points.
    WindowSize windowed_size() const { return windowed_size_; }

private:
    explicit GameWindow(Engine& engine);
    void update_viewport();
    void remember_size();
    /// Escape with no back button showing quits, but never out of a mission or a scene load.
    bool escape_quits() const;

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    WindowSize windowed_size_;
};

}  // namespace rl
