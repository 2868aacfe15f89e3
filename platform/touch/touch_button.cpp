/*
 * Turns touches on a button into the press and hold flags of ControlState. The control's name is
 * looked up in a table when a finger lands, and the entry found serves that touch until release:
 * the grab sets the press, each following frame renews the hold, and the release clears it.
 * Placement and drawing depend on whether the button has a canvas rectangle.
 */
#include "platform/touch/touch_button.h"

#include <algorithm>
#include <array>

#include "platform/engine/log.h"
#include "platform/kit/control_state.h"
#include "platform/touch/touch_painter.h"
#include "platform/ui/ui_rect.h"

namespace rl {

// Member pointers let one piece of code write whichever flags a control has; each null must be
// tested before use.
struct TouchButton::Binding {
    const char* name;
    bool ControlState::*pressed;  // null: the control has no press
    bool ControlState::*held;     // null: the control has no hold
};

namespace {

using CS = ControlState;
// A name missing here makes its button inert. "sprint" has only a hold, "jump" only a press, and
// "fire" both.
constexpr std::array<TouchButton::Binding, 14> kBindings{{
    {"fire", &CS::fire_pressed, &CS::fire_held},
    {"aim", &CS::aim_pressed, &CS::aim_held},
    {"crouch", &CS::crouch_pressed, nullptr},
    {"prone", &CS::prone_pressed, nullptr},
    {"jump", &CS::jump_pressed, nullptr},
    {"reload", &CS::reload_pressed, nullptr},
    {"next_weapon", &CS::next_weapon_pressed, nullptr},
    {"previous_weapon", &CS::previous_weapon_pressed, nullptr},
    {"zoom_in", &CS::zoom_in_pressed, nullptr},
    {"zoom_out", &CS::zoom_out_pressed, nullptr},
    {"use", &CS::use_pressed, nullptr},
    {"melee", &CS::melee_pressed, nullptr},
    {"sprint", nullptr, &CS::sprint_held},
    {"toggle_camera", &CS::toggle_camera_pressed, &CS::toggle_camera_held},
}};

std::string known_names() {
    std::string names;
    for (const auto& b : kBindings) names += (names.empty() ? "" : ", ") + std::string(b.name);
    return names;
}

}  // namespace

// The pointer returned refers to the static table, so it stays valid for as long as a touch lasts.
const TouchButton::Binding* TouchButton::resolve() {
    const auto it = std::find_if(kBindings.begin(), kBindings.end(), [&](const Binding& b) { return control == b.name; });
    if (it != kBindings.end()) return &*it;
    // Remembering the name limits the error to one report per wrong name, not one per press; a
    // different wrong name is reported anew.
    if (reported_ != control) {
        reported_ = control;
        log::error("TouchButton on '" + object().path() + "': unknown control '" + control +
                   "', so the button does nothing; use one of " + known_names());
    }
    return nullptr;
}

PixelRect TouchButton::rect_pixels(const Viewport& viewport) const {
    // A canvas rectangle takes precedence over the button's own position and size, so hit tests
    // match what the canvas draws.
    if (const UiRect* rect = canvas_rect()) return rect->screen_rect();
    return place(position, size, viewport_fractions, viewport);
}

bool TouchButton::contains(Vec2 point, const Viewport& viewport) const {
    return rect_contains(rect_pixels(viewport), point);
}

void TouchButton::on_grab(const Touch& touch, const Viewport& viewport, ControlState* state) {
    binding_ = resolve();
    // Counted even when the control is unknown or no state was passed.
    ++press_count_;
    if (state != nullptr && binding_ != nullptr && binding_->pressed != nullptr) state->*(binding_->pressed) = true;
    // Sets the hold in the same frame as the press, without waiting for the next follow.
    on_follow(touch, viewport, state);
}

void TouchButton::on_follow(const Touch&, const Viewport&, ControlState* state) {
    // Written every frame: the desktop controls set the same holds from the keys before us.
    if (state != nullptr && binding_ != nullptr && binding_->held != nullptr) state->*(binding_->held) = true;
}

void TouchButton::on_release(ControlState* state) {
    // Uses the entry from the grab, so the flag cleared is the one that was set even if `control`
    // has changed meanwhile.
    if (state != nullptr && binding_ != nullptr && binding_->held != nullptr) state->*(binding_->held) = false;
    binding_ = nullptr;
}

void TouchButton::draw(TouchPainter& painter, const Viewport& viewport) const {
    if (canvas_rect()) return;  // the canvas draws it
    const PixelRect rect = rect_pixels(viewport);
    // Held buttons double their opacity up to the limit of 1: 0.35 becomes 0.7, and 0.6 becomes 1.
    const Vec4 fill(color.x, color.y, color.z, held() ? std::min(1.0f, color.w * 2.0f) : color.w);
    painter.rectangle(rect, fill);
    painter.label(label, rect, Vec4(1.0f, 1.0f, 1.0f, 0.9f));
}

}  // namespace rl
