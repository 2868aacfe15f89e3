#pragma once
// Follows the player's display options as they are stored (from the settings panel or F11):
// full screen, vsync, the frame-rate cap and the interface scale, applied before a frame when
// the stored settings changed since the last one.
#include <cstdint>
#include <optional>

namespace rl {

class Engine;
class GameWindow;

class DisplayOptions {
public:
    /// `window` may be null (headless: only the interface scale applies).
    DisplayOptions(Engine& engine, GameWindow* window) : engine_(engine), window_(window) {}
    void before_frame();

private:
    Engine& engine_;
    GameWindow* window_;
    std::uint64_t seen_revision_ = ~std::uint64_t{0};
    std::optional<bool> seen_fullscreen_;  // the command line's --fullscreen wins until the option changes
    bool seen_vsync_ = true;  // as the window opens
    int seen_cap_ = 0;
};

}  // namespace rl
