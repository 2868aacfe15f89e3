#pragma once
// Follows the player's display options as they are stored (from the settings panel or F11):
// full screen, vsync, the frame-rate cap and the interface scale, applied before a frame when
// the stored settings changed since the last one; and what the running scene asks of the screen
// (kept awake, a frame rate to aim at when the player set no cap).
#include <cstdint>
#include <optional>

namespace rl {

class Engine;
class GameWindow;
class Prefs;

class DisplayOptions {
public:
    /// `window` may be null (headless: only the interface scale applies).
    DisplayOptions(Engine& engine, GameWindow* window) : engine_(engine), window_(window) {}
    void before_frame();

private:
    void follow_prefs(const Prefs& prefs);
    void follow_screen_request();

    Engine& engine_;
    GameWindow* window_;
    std::uint64_t seen_revision_ = ~std::uint64_t{0};
    std::optional<bool> seen_fullscreen_;  // the command line's --fullscreen wins until the option changes
    bool seen_vsync_ = true;  // as the window opens
    int player_cap_ = 0;  // frames per second; 0: none
    int seen_cap_ = 0;
    bool seen_awake_ = false;  // as the window opens: the screen may sleep
};

}  // namespace rl
