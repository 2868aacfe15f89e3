/*
 * Lets a bound key press the interface button this component sits on. on_start() fills keys_ and
 * sets the caption once, and on_update() checks those keys each frame and passes a press to the
 * event system. A later rebind does not reach keys_ or the label by itself.
 */
#include "platform/kit/button_key.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/kit/control_state.h"
#include "platform/kit/desktop_controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace rl {

void ButtonKey::on_start() {
    DesktopControls* controls = player_component<DesktopControls>(*this);
    if (controls == nullptr) {
        // An empty list hides the label, and keys_ stays empty, so on_update() returns at once.
        show_key({});
        return;
    }
    keys_ = controls->keys_of(control);
    show_key(controls->bound(control));
}

void ButtonKey::show_key(const std::vector<std::string>& names) {
    Text* label = key_label.get();
    if (label == nullptr) return;
    // A key of the keyboard only: a pad button or mouse button would not fit the corner.
    const auto key = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.rfind("pad ", 0) != 0 && n.rfind("mouse ", 0) != 0;
    });
    // Touch emulation hides only the caption; the key still presses the button.
    const bool shown = key != names.end() && !engine().system<InputSystem>().touch_emulation();
    label->object().set_active(shown);
    if (!shown) return;
    std::string caption = *key;
    std::transform(caption.begin(), caption.end(), caption.begin(), [](unsigned char c) { return std::toupper(c); });
    label->set_text(caption);
}

void ButtonKey::on_update() {
    if (keys_.empty()) return;
    const InputSystem& input = engine().system<InputSystem>();
    if (!std::any_of(keys_.begin(), keys_.end(), [&](NameId key) { return input.key_down(key); })) return;
    EventSystem& events = engine().system<EventSystem>();
    // A press made while the keys are taken is dropped, not kept for later.
    if (!events.keys_taken()) events.press(object());
}

}  // namespace rl
