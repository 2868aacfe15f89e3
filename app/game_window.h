#pragma once
// The game's window and renderer, attached to the engine's render and input systems.
#include <memory>
#include <string>

namespace rl {

class Engine;
class Renderer;
class Window;

class GameWindow {
public:
    /// Opens the window; nullptr with `error` set when no display or no OpenGL 3.3 can be had.
    static std::unique_ptr<GameWindow> open(Engine& engine, std::string& error);
    ~GameWindow();

    /// After a frame: shows it, follows resizes and the window keys (F11 fullscreen, Escape quits).
    void present();

private:
    explicit GameWindow(Engine& engine);
    void update_viewport();

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace rl
