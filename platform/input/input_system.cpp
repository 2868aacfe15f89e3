/*
 * Builds one frame's input state from SDL events and injected input. Keys, mouse buttons and pad
 * buttons share two lists of interned names, one of what is held and one of what went down this
 * frame. input() first takes over what was injected since the last frame, then adds the window's
 * events and the pad's state, then handles a lost focus. Touch events from fingers, injection and
 * the emulated mouse finger are queued in the tracker, which is updated last.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {
namespace {
std::string mouse_button_name(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "mouse left";
        case SDL_BUTTON_RIGHT: return "mouse right";
        case SDL_BUTTON_MIDDLE: return "mouse middle";
        default: return "mouse " + std::to_string(button);
    }
}

float stick(SDL_GameController* pad, SDL_GameControllerAxis axis, bool flip) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    // Inside the dead zone a resting stick reads exactly 0: a raw 3000 is about 0.09 and becomes
    // 0, while 16384 stays about 0.5. Values outside it are not rescaled, so the output steps from
    // 0 straight to about 0.15.
    const float dead = std::abs(v) < 0.15f ? 0.0f : v;
    return flip ? -dead : dead;
}

/// The window an event names, else the one with the focus (some touch screens name none).
SDL_Window* event_window(Uint32 window_id) {
    if (SDL_Window* w = SDL_GetWindowFromID(window_id)) return w;
    if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
    return SDL_GetMouseFocus();
}

/// Window points (top-left origin) to drawable pixels (bottom-left origin), at the pixel's centre.
Vec2 points_to_pixels(Uint32 window_id, int x, int y) {
    SDL_Window* window = event_window(window_id);
    int w = 0, h = 0, pw = 0, ph = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
    }
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return Vec2(static_cast<float>(x), static_cast<float>(y));  // no window to measure
    const Vec2 scale(static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h));
    // The half point aims at the centre before scaling. With an 800x600 window on a 1600x1200
    // drawable, the point (0, 0) becomes (0.5, 599.5) and then (1, 1199), near the top in
    // bottom-left coordinates.
    return Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f) * scale;
}

/// A finger's place, given by SDL as fractions of the window from its top-left, in drawable pixels.
Vec2 fraction_to_pixels(Uint32 window_id, float x, float y) {
    SDL_Window* window = event_window(window_id);
    int pw = 0, ph = 0;
    if (window != nullptr) SDL_GL_GetDrawableSize(window, &pw, &ph);
    // On a 1600x1200 drawable the fractions (0.25, 0.25) give (400, 900). With no window to
    // measure, the sizes stay 0 and so does the result.
    return Vec2(x * static_cast<float>(pw), (1.0f - y) * static_cast<float>(ph));
}

std::string key_name(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    // Taking the character as unsigned char keeps the argument of tolower in its valid range for
    // the non-ASCII bytes of UTF-8 key names.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
}  // namespace

// The held state changes at once, but the press waits in the pending list until the next input(),
// which would otherwise overwrite it.
void InputSystem::inject_key(std::string_view name, bool held) { set_key(NameId(name), held, pending_pressed_); }

// Records a press only when the key goes from up to down, so callers may repeat the same state
// each frame, as read_pad() does for the triggers. A release leaves `pressed` alone: a key tapped
// within one frame still counts as pressed though it is no longer held.
void InputSystem::set_key(NameId key, bool held, std::vector<NameId>& pressed) {
    if (!held) {
        std::erase(held_, key);
    } else if (!this->key(key)) {
        held_.push_back(key);
        // Down, up and down again within one frame lists the key once.
        if (std::find(pressed.begin(), pressed.end(), key) == pressed.end()) pressed.push_back(key);
    }
}

void InputSystem::inject_touch(int finger_id, TouchPhase phase, Vec2 position) {
    using Kind = TouchTracker::EventKind;
    // Both `moved` and `stationary` end up as a move.
    const Kind kind = phase == TouchPhase::began     ? Kind::down
                      : phase == TouchPhase::ended    ? Kind::up
                      : phase == TouchPhase::canceled ? Kind::cancel
                                                      : Kind::move;
    touches_.push({kind, finger_id, position});
}

// Gives an SDL finger the same small id from its first event until it lifts. `forget` drops the
// pairing on lifting, so the id can be used again; an unknown finger that lifts gets an id that is
// not stored.
int InputSystem::finger_id_for(std::int64_t sdl_finger, bool forget) {
    for (auto it = finger_ids_.begin(); it != finger_ids_.end(); ++it) {
        if (it->first != sdl_finger) continue;
        const int id = it->second;
        if (forget) finger_ids_.erase(it);
        return id;
    }
    int id = touches_.free_id();
    // The tracker's free id may already be promised to a finger in the list or to the mouse's
    // finger, so those are skipped: if it offers 0 while 0 and 1 are taken, the result is 2.
    const auto taken = [&](int candidate) {
        return candidate == emulated_finger_ ||
               std::any_of(finger_ids_.begin(), finger_ids_.end(), [&](const auto& f) { return f.second == candidate; });
    };
    while (taken(id)) ++id;
    if (!forget) finger_ids_.emplace_back(sdl_finger, id);
    return id;
}

void InputSystem::read_finger(const void* sdl_finger_event) {
    const auto& f = *static_cast<const SDL_TouchFingerEvent*>(sdl_finger_event);
    // Touchpads also report fingers; only a screen's fingers are touches.
    if (SDL_GetTouchDeviceType(f.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    using Kind = TouchTracker::EventKind;
    const Kind kind = f.type == SDL_FINGERDOWN ? Kind::down : f.type == SDL_FINGERUP ? Kind::up : Kind::move;
    const int id = finger_id_for(f.fingerId, kind == Kind::up);
    touches_.push({kind, id, fraction_to_pixels(f.windowID, f.x, f.y)});
}

// Turns the left button into one finger: down on the press, a move in each later frame it is held,
// up on release. It reads the key lists, so it has to run after the frame's events and after a
// lost focus has emptied them.
void InputSystem::emulate_touch() {
    using Kind = TouchTracker::EventKind;
    const bool held = touch_emulation_ && key(mouse_left_);
    const bool tapped = touch_emulation_ && key_down(mouse_left_);  // a click shorter than a frame
    if (emulated_finger_ < 0) {
        if (!held && !tapped) return;
        emulated_finger_ = touches_.free_id();
        touches_.push({Kind::down, emulated_finger_, mouse_position_});
    } else if (held) {
        touches_.push({Kind::move, emulated_finger_, mouse_position_});
    }
    // Also reached right after the down above, so a click shorter than a frame sends down and up
    // together. If emulation was switched off during a press, the finger is canceled rather than
    // lifted, and so does not pass for a tap.
    if (!held) {
        touches_.push({touch_emulation_ ? Kind::up : Kind::cancel, emulated_finger_, mouse_position_});
        emulated_finger_ = -1;
    }
}

InputSystem::~InputSystem() {
    if (controller_ != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void InputSystem::set_reading_events(bool on) {
    reading_events_ = on;
    // The subsystem is started once and left running when reading is turned off again.
    if (on && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

float InputSystem::pad_axis(NameId name) const {
    for (const auto& [axis, value] : pad_axes_) {
        if (axis == name) return value;
    }
    return 0.0f;
}

// Overwrites the axis or adds it on first use. The value takes effect at once and stays until the
// next write; with a controller open, read_pad() writes the four stick axes every frame it runs.
void InputSystem::inject_pad_axis(std::string_view name, float value) {
    const NameId id(name);
    for (auto& [axis, v] : pad_axes_) {
        if (axis == id) {
            v = value;
            return;
        }
    }
    pad_axes_.emplace_back(id, value);
}

void InputSystem::read_pad() {
    auto* pad = static_cast<SDL_GameController*>(controller_);
    if (pad == nullptr) return;
    inject_pad_axis("pad leftx", stick(pad, SDL_CONTROLLER_AXIS_LEFTX, false));
    // SDL's vertical axes grow downwards; flipping makes up positive.
    inject_pad_axis("pad lefty", stick(pad, SDL_CONTROLLER_AXIS_LEFTY, true));
    inject_pad_axis("pad rightx", stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, false));
    inject_pad_axis("pad righty", stick(pad, SDL_CONTROLLER_AXIS_RIGHTY, true));
    // A trigger becomes a key, held while past half its travel. set_key() turns the repeated calls
    // into a single press.
    set_key(NameId("pad lefttrigger"), stick(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, false) > 0.5f, pressed_);
    set_key(NameId("pad righttrigger"), stick(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false) > 0.5f, pressed_);
}

void InputSystem::input() {
    // What was injected since the last frame counts for this one.
    mouse_delta_ = pending_mouse_;
    wheel_ = pending_wheel_;
    pending_mouse_ = Vec2(0.0f);
    pending_wheel_ = 0.0f;
    // A moved-from vector has no guaranteed content, so the pending list is cleared explicitly
    // after the move.
    pressed_ = std::move(pending_pressed_);
    pending_pressed_.clear();
    resized_ = false;
    focus_lost_ = std::exchange(pending_focus_lost_, false);
    if (reading_events_) {
        // Must follow the takeover above: motion, wheel and presses from events are added to the
        // injected ones, and assigning the pending values later would lose them.
        read_events();
        read_pad();
    }
    // Keys let go in another window never reach this one: nothing stays held (walking, firing).
    if (focus_lost_) {
        // Comes after the whole event queue is read, so keys that went down in this same frame are
        // let go too, and before emulate_touch(), so the mouse's finger is lifted in this frame.
        held_.clear();
        set_mouse_captured(false);
    }
    emulate_touch();
    touches_.update();
}

// Has to be called after input() and before anything reads the frame, since input() would fill the
// lists again. Injected input still pending is kept for the next frame, and the pointer's position
// is unchanged.
void InputSystem::withhold_frame() {
    held_.clear();
    pressed_.clear();
    mouse_delta_ = Vec2(0.0f);
    wheel_ = 0.0f;
    for (auto& [axis, value] : pad_axes_) value = 0.0f;
    touches_.cancel_all();
}

void InputSystem::set_mouse_captured(bool captured) {
    // Letting go passes this check even when capture is not allowed, which
    // set_mouse_capture_allowed() relies on.
    if (captured == mouse_captured_ || (captured && !capture_allowed_)) return;
    mouse_captured_ = captured;
    if (reading_events_) apply_mouse_capture();
}

void InputSystem::set_mouse_capture_allowed(bool allowed) {
    capture_allowed_ = allowed;
    if (!allowed) set_mouse_captured(false);
}

void InputSystem::apply_mouse_capture() {
    // Relative mode hides the pointer and keeps it in the window; SDL shows it again when let go.
    if (SDL_SetRelativeMouseMode(mouse_captured_ ? SDL_TRUE : SDL_FALSE) != 0 && mouse_captured_) {
        log::warning(std::string("the mouse cannot be held in the window (") + SDL_GetError() +
                     "); it still looks, with the pointer showing (set \"Mouse look\" to \"Hold button\" in the "
                     "settings' Controls tab to look with the right button held instead)");
    }
    if (mouse_captured_) return;
    // A panel's buttons are about the centre: the pointer comes back there, not where it was left.
    SDL_Window* window = SDL_GetKeyboardFocus();
    // After a lost focus there may be no focused window; the pointer is then left where it is.
    if (window == nullptr) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_WarpMouseInWindow(window, w / 2, h / 2);
    // Stored here so that the position is right at once, without waiting for a motion event from
    // the warp.
    mouse_position_ = points_to_pixels(SDL_GetWindowID(window), w / 2, h / 2);
}

void InputSystem::read_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: engine_.application().quit(); break;
            case SDL_KEYDOWN:
                // Repeats are dropped because set_key() alone would not stop them once held_ has
                // been emptied: a key still down would then count as a new press.
                if (!event.key.repeat) set_key(NameId(key_name(event.key.keysym.sym)), true, pressed_);
                break;
            case SDL_KEYUP: set_key(NameId(key_name(event.key.keysym.sym)), false, pressed_); break;
            // SDL copies each touch into mouse events too; the touches already carry them.
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                // Several motions in a frame add up. SDL's y grows downwards, so it is negated to
                // make up positive.
                mouse_delta_ += Vec2(event.motion.xrel, -event.motion.yrel);
                mouse_position_ = points_to_pixels(event.motion.windowID, event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) wheel_ += static_cast<float>(event.wheel.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                // The position is taken from the click itself, so a press without a motion before
                // it still lands in the right place.
                mouse_position_ = points_to_pixels(event.button.windowID, event.button.x, event.button.y);
                set_key(NameId(mouse_button_name(event.button.button)), event.type == SDL_MOUSEBUTTONDOWN, pressed_);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: read_finger(&event.tfinger); break;
            case SDL_CONTROLLERDEVICEADDED:
                // The first controller added is kept and later ones are not opened. For this event
                // `which` is a device index, as SDL_GameControllerOpen expects.
                if (controller_ == nullptr) controller_ = SDL_GameControllerOpen(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
                // The prefix keeps the pad's "a" apart from the keyboard's. SDL gives null for a
                // button it has no name for, which is skipped.
                if (name) set_key(NameId(std::string("pad ") + name), event.type == SDL_CONTROLLERBUTTONDOWN, pressed_);
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
                // Just noted here; input() acts on it once the queue is empty.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost_ = true;
                break;
            default: break;
        }
    }
}

}  // namespace rl
