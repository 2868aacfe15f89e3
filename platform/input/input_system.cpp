#include "platform/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"

namespace rl {
namespace {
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

void InputSystem::input() {
    // What was injected since the last frame counts for this one.
    mouse_delta_ = pending_mouse_;
    wheel_ = pending_wheel_;
    pending_mouse_ = Vec2(0.0f);
    pending_wheel_ = 0.0f;
    pressed_ = std::move(pending_pressed_);
    pending_pressed_.clear();
    resized_ = false;
    if (reading_events_) read_events();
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
            case SDL_MOUSEBUTTONDOWN: mouse_buttons_ |= 1u << (event.button.button - 1); break;
            case SDL_MOUSEBUTTONUP: mouse_buttons_ &= ~(1u << (event.button.button - 1)); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
                break;
            default: break;
        }
    }
}

}  // namespace rl
