/*
 * Routes touches to controls once per pointer step. Holders whose finger has vanished are released
 * first; then each touch goes to the control that holds it or, if it has just begun off the
 * interface, to the first free control under it. The hit search and the drawing share one list
 * sorted by priority. That list also decides when the system is a render overlay: from the first
 * control added until the last one is removed.
 */
#include "platform/touch/touch_controls_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/kit/desktop_controls.h"
#include "platform/touch/touch_control.h"
#include "platform/ui/event_system.h"

namespace rl {

TouchControlsSystem::TouchControlsSystem(Engine& engine) : engine_(engine) {
    // Systems run in the order they were made: the desktop controls' must come first.
    engine_.system<DesktopControlsSystem>();
}

void TouchControlsSystem::add(TouchControl& control) {
    if (std::find(controls_.begin(), controls_.end(), &control) != controls_.end()) return;
    if (controls_.empty()) engine_.system<RenderSystem>().add_overlay(*this);
    // upper_bound places a control after those of equal priority: with 0, 0, 1 in the list, a new
    // 0 goes to index 2, ahead of the 1.
    const auto after = std::upper_bound(controls_.begin(), controls_.end(), control.priority(),
                                        [](int p, const TouchControl* c) { return p < c->priority(); });
    controls_.insert(after, &control);
}

void TouchControlsSystem::remove(TouchControl& control) {
    std::erase(controls_, &control);
    if (controls_.empty()) engine_.system<RenderSystem>().remove_overlay(*this);
}

// Expects the id of a real finger: -1 would match the first control that nobody holds.
TouchControl* TouchControlsSystem::holder_of(int finger) const {
    const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const TouchControl* c) { return c->finger() == finger; });
    return it == controls_.end() ? nullptr : *it;
}

TouchControl* TouchControlsSystem::free_control_at(Vec2 point, const Viewport& viewport) const {
    // A held control is skipped, so a second finger on the same spot can take a control that lies
    // beneath it, such as the look area.
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [&](const TouchControl* c) { return c->finger() < 0 && c->contains(point, viewport); });
    return it == controls_.end() ? nullptr : *it;
}

void TouchControlsSystem::pointer_events() {
    if (controls_.empty()) return;
    const InputSystem& input = engine_.system<InputSystem>();
    const Viewport viewport = engine_.system<RenderSystem>().viewport();
    // A copy: a control may disable itself (or another) from its hooks.
    const std::vector<TouchControl*> controls = controls_;
    const auto still_here = [&](const TouchControl* c) { return std::find(controls_.begin(), controls_.end(), c) != controls_.end(); };
    for (TouchControl* c : controls) {
        // A finger can be missing from the touches altogether, and then the loop below has no
        // touch to release its control with.
        const bool finger_gone = c->finger() >= 0 && std::none_of(input.touches().begin(), input.touches().end(),
                                                                   [&](const Touch& t) { return t.finger_id == c->finger(); });
        if (finger_gone && still_here(c)) c->release();
    }
    for (const Touch& touch : input.touches()) {
        // Searches the live list, not the copy, so a control that left it during an earlier hook
        // gets no more touches.
        TouchControl* holder = holder_of(touch.finger_id);
        if (holder == nullptr) {
            if (touch.phase != TouchPhase::began) continue;  // began elsewhere: on no control
            // A finger that lands on the interface presses the interface, not a control.
            if (engine_.system<EventSystem>().pointer_over_ui(touch.finger_id)) continue;
            // Only grab runs in the step a touch begins; follow starts with the next one.
            if (TouchControl* free = free_control_at(touch.position, viewport)) free->grab(touch, viewport);
        } else if (touch_down(touch.phase)) {
            holder->follow(touch, viewport);
        } else {
            holder->release();
        }
    }
}

void TouchControlsSystem::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    painter_.use(renderer);
    for (const TouchControl* c : controls_) c->draw(painter_, viewport);
}

}  // namespace rl
