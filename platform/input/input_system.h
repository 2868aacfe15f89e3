#pragma once
// Reads the window's events once a frame (the first step of the frame): keys, mouse, wheel,
// and the request to close. Tests and automation inject the same state.
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"

namespace rl {

class Engine;

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine) : engine_(engine) {}

    ~InputSystem() override;
    /// Turns on reading the window system's events and gamepads (off in headless runs).
    void set_reading_events(bool on);

    /// Keys by name in lower case: "w", "space", "left shift", "escape", "f11"...
    bool key(std::string_view name) const { return held_.contains(std::string(name)); }
    bool key_down(std::string_view name) const { return pressed_.contains(std::string(name)); }
    /// Mouse buttons are keys too: "mouse left", "mouse right", "mouse middle"; gamepad buttons
    /// are "pad a", "pad b", ..., "pad lefttrigger", "pad righttrigger".
    /// A gamepad stick: "pad leftx", "pad lefty", "pad rightx", "pad righty" in -1..1 (up is +).
    float pad_axis(std::string_view name) const;
    Vec2 mouse_delta() const { return mouse_delta_; }
    float wheel() const { return wheel_; }
    /// Set when the window was resized this frame.
    bool resized() const { return resized_; }

    // ---- injection, for tests and automation ----
    void inject_key(std::string_view name, bool held);
    void inject_mouse_delta(Vec2 delta) { pending_mouse_ += delta; }
    void inject_wheel(float amount) { pending_wheel_ += amount; }
    void inject_pad_axis(std::string_view name, float value);

    void input() override;

private:
    void read_events();
    void set_key(const std::string& key, bool held, std::unordered_set<std::string>& pressed);

    Engine& engine_;
    bool reading_events_ = false;
    std::unordered_set<std::string> held_;
    std::unordered_set<std::string> pressed_;
    std::unordered_set<std::string> pending_pressed_;
    std::vector<std::pair<std::string, float>> pad_axes_;
    void* controller_ = nullptr;  // SDL_GameController*
    void read_pad();
    Vec2 mouse_delta_{0.0f};
    Vec2 pending_mouse_{0.0f};
    float wheel_ = 0.0f;
    float pending_wheel_ = 0.0f;
    bool resized_ = false;
};

}  // namespace rl
