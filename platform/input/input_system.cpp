#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/engine.h"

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
    const float dead = std::abs(v) < 0.15f ? 0.0f : v;
    return flip ? -dead : dead;
}

std::string key_name(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
}  // namespace

void InputSystem::inject_key(std::string_view name, bool held) { set_key(std::string(name), held, pending_pressed_); }

void InputSystem::set_key(const std::string& key, bool held, std::unordered_set<std::string>& pressed) {
    if (held) {
        if (held_.insert(key).second) pressed.insert(key);
    } else {
        held_.erase(key);
    }
}

InputSystem::~InputSystem() {
    if (controller_ != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void InputSystem::set_reading_events(bool on) {
    reading_events_ = on;
    if (on && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

float InputSystem::pad_axis(std::string_view name) const {
    for (const auto& [axis, value] : pad_axes_) {
        if (axis == name) return value;
    }
    return 0.0f;
}

void InputSystem::inject_pad_axis(std::string_view name, float value) {
    for (auto& [axis, v] : pad_axes_) {
        if (axis == name) {
            v = value;
            return;
        }
    }
    pad_axes_.emplace_back(std::string(name), value);
}

void InputSystem::read_pad() {
    auto* pad = static_cast<SDL_GameController*>(controller_);
    if (pad == nullptr) return;
    inject_pad_axis("pad leftx", stick(pad, SDL_CONTROLLER_AXIS_LEFTX, false));
    inject_pad_axis("pad lefty", stick(pad, SDL_CONTROLLER_AXIS_LEFTY, true));
    inject_pad_axis("pad rightx", stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, false));
    inject_pad_axis("pad righty", stick(pad, SDL_CONTROLLER_AXIS_RIGHTY, true));
    set_key("pad lefttrigger", stick(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, false) > 0.5f, pressed_);
    set_key("pad righttrigger", stick(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false) > 0.5f, pressed_);
}

void InputSystem::input() {
    // What was injected since the last frame counts for this one.
    mouse_delta_ = pending_mouse_;
    wheel_ = pending_wheel_;
    pending_mouse_ = Vec2(0.0f);
    pending_wheel_ = 0.0f;
    pressed_ = std::move(pending_pressed_);
    pending_pressed_.clear();
    resized_ = false;
    if (reading_events_) {
        read_events();
        read_pad();
    }
}

void InputSystem::read_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: engine_.application().quit(); break;
            case SDL_KEYDOWN:
                if (!event.key.repeat) set_key(key_name(event.key.keysym.sym), true, pressed_);
                break;
            case SDL_KEYUP: set_key(key_name(event.key.keysym.sym), false, pressed_); break;
            case SDL_MOUSEMOTION: mouse_delta_ += Vec2(event.motion.xrel, -event.motion.yrel); break;
            case SDL_MOUSEWHEEL: wheel_ += static_cast<float>(event.wheel.y); break;
            case SDL_MOUSEBUTTONDOWN: set_key(mouse_button_name(event.button.button), true, pressed_); break;
            case SDL_MOUSEBUTTONUP: set_key(mouse_button_name(event.button.button), false, pressed_); break;
            case SDL_CONTROLLERDEVICEADDED:
                if (controller_ == nullptr) controller_ = SDL_GameControllerOpen(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
                if (name) set_key(std::string("pad ") + name, event.type == SDL_CONTROLLERBUTTONDOWN, pressed_);
                break;
            }
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
                break;
            default: break;
        }
    }
}

}  // namespace rl
