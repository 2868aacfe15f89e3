#pragma once
// Reads the window's events once a frame (the first step of the frame): keys, mouse, wheel,
// touches, gamepad and the request to close. Tests and automation inject the same state.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/engine/name_id.h"
#include "platform/input/touch.h"
#include "platform/input/touch_tracker.h"

namespace rl {

class Engine;

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine) : engine_(engine) {}

    ~InputSystem() override;
    /// Turns on reading the window system's events and gamepads (off in headless runs).
    void set_reading_events(bool on);

    /// Keys by name in lower case: "w", "space", "left shift", "escape", "f11"... A caller that
    /// asks every frame keeps the interned name rather than the text.
    bool key(NameId name) const { return std::find(held_.begin(), held_.end(), name) != held_.end(); }
    bool key_down(NameId name) const { return std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end(); }
    bool key(std::string_view name) const { return key(NameId(name)); }
    bool key_down(std::string_view name) const { return key_down(NameId(name)); }
    /// Some key, mouse button or gamepad button went down this frame.
    bool any_key_down() const { return !pressed_.empty(); }
    /// Mouse buttons are keys too: "mouse left", "mouse right", "mouse middle"; gamepad buttons
    /// are "pad a", "pad b", ..., "pad lefttrigger", "pad righttrigger".
    /// A gamepad stick: "pad leftx", "pad lefty", "pad rightx", "pad righty" in -1..1 (up is +).
    float pad_axis(NameId name) const;
    float pad_axis(std::string_view name) const { return pad_axis(NameId(name)); }
    Vec2 mouse_delta() const { return mouse_delta_; }
    /// The pointer's last position in pixels of the drawable (bottom-left origin).
    Vec2 mouse_position() const { return mouse_position_; }
    float wheel() const { return wheel_; }
    /// Set when the window was resized this frame.
    bool resized() const { return resized_; }
    /// Set in the frame the window lost the keyboard focus (the player switched away); every key
    /// and button counts as let go from then on.
    bool focus_lost() const { return focus_lost_; }
    /// The keys, mouse and pad buttons that went down this frame, in order.
    std::span<const NameId> keys_pressed() const { return pressed_; }

    // ---- a captured mouse ----
    /// Holds the mouse in the window for looking: the pointer hidden, every motion a delta and
    /// no pointer on the interface. Let go, the pointer shows again at the window's centre. A
    /// lost focus lets go at once. Headless runs keep only the flag.
    void set_mouse_captured(bool captured);
    bool mouse_captured() const { return mouse_captured_; }
    /// Off, nothing holds the mouse (the bot plays while a person watches): a held one is let
    /// go and a later capture is refused.
    void set_mouse_capture_allowed(bool allowed);
    bool mouse_capture_allowed() const { return capture_allowed_; }

    // ---- touches ----
    /// The fingers on the screen this frame, plus those lifted this frame (phase ended or canceled).
    int touch_count() const { return static_cast<int>(touches_.touches().size()); }
    /// Touch `index` in 0..touch_count()-1, in the order the fingers went down.
    const Touch& touch(int index) const { return touches_.touches()[static_cast<std::size_t>(index)]; }
    std::span<const Touch> touches() const { return touches_.touches(); }
    /// The left mouse button acts as a finger (finger 0 while no other is down) on a desktop
    /// without a touch screen. While it is on, the desktop controls leave "mouse left" alone.
    void set_touch_emulation(bool on) { touch_emulation_ = on; }
    bool touch_emulation() const { return touch_emulation_; }

    /// Something drawn over the whole game (a shown ad) takes this frame's input: nothing else
    /// sees a key, button, motion, wheel or touch, and what was held counts as let go.
    void withhold_frame();

    // ---- injection, for tests and automation ----
    void inject_key(std::string_view name, bool held);
    void inject_mouse_delta(Vec2 delta) { pending_mouse_ += delta; }
    void inject_wheel(float amount) { pending_wheel_ += amount; }
    /// The window loses the focus in the next frame.
    void inject_focus_lost() { pending_focus_lost_ = true; }
    void inject_pad_axis(std::string_view name, float value);
    /// Moves the pointer to a position in pixels (bottom-left origin) at once.
    void inject_mouse_position(Vec2 position) { mouse_position_ = position; }
    /// A finger event for the next frame: `began` puts the finger down, `moved` (or
    /// `stationary`) moves it, `ended` lifts it and `canceled` takes it away. Position in pixels.
    void inject_touch(int finger_id, TouchPhase phase, Vec2 position);

    void input() override;

private:
    void read_events();
    void read_finger(const void* sdl_finger_event);
    int finger_id_for(std::int64_t sdl_finger, bool forget);
    void emulate_touch();
    void set_key(NameId key, bool held, std::vector<NameId>& pressed);
    void apply_mouse_capture();

    Engine& engine_;
    bool reading_events_ = false;
    // A few keys at a time: short lists of interned names.
    std::vector<NameId> held_;
    std::vector<NameId> pressed_;
    std::vector<NameId> pending_pressed_;
    std::vector<std::pair<NameId, float>> pad_axes_;
    void* controller_ = nullptr;  // SDL_GameController*
    void read_pad();
    Vec2 mouse_delta_{0.0f};
    Vec2 pending_mouse_{0.0f};
    float wheel_ = 0.0f;
    float pending_wheel_ = 0.0f;
    bool resized_ = false;
    bool focus_lost_ = false;
    bool pending_focus_lost_ = false;
    bool mouse_captured_ = false;
    bool capture_allowed_ = true;
    Vec2 mouse_position_{0.0f};
    TouchTracker touches_;
    std::vector<std::pair<std::int64_t, int>> finger_ids_;  // SDL's finger → our small id
    bool touch_emulation_ = false;
    int emulated_finger_ = -1;  // the mouse's finger while the left button is down
    const NameId mouse_left_{"mouse left"};
};

}  // namespace rl
