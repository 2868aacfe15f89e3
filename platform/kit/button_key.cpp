#include "platform/kit/button_key.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/kit/control_state.h"
#include "platform/kit/desktop_controls.h"
#include "platform/ui/event_system.h"

namespace rl {

void ButtonKey::on_start() {
    if (DesktopControls* controls = player_component<DesktopControls>(*this)) keys_ = controls->keys_of(control);
}

void ButtonKey::on_update() {
    if (keys_.empty()) return;
    const InputSystem& input = engine().system<InputSystem>();
    if (!std::any_of(keys_.begin(), keys_.end(), [&](NameId key) { return input.key_down(key); })) return;
    EventSystem& events = engine().system<EventSystem>();
    if (!events.keys_taken()) events.press(object());
}

}  // namespace rl
