/*
 * Each frame, keys, mouse and gamepad are turned into values in the player's ControlState. The
 * system at the end holds the enabled components and calls feed on each of them from
 * pointer_events. Within feed the order matters: presses on the interface are sorted out first,
 * then whether the mouse is captured, and only then are the controls read, since held and pressed
 * rely on both results. The bindings are read once, on first need, and update_capture weighs the
 * conditions under which the window holds the mouse.
 */
#include "platform/kit/desktop_controls.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/kit/control_state.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"

namespace rl {
namespace {
// Opposite keys held together cancel out: 1 - 1 = 0.
float axis_from(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

// The position of a name is its Control value, so both lists must change together. A missing entry
// would be a null pointer, from which load_bindings cannot build a string.
constexpr const char* kControlNames[DesktopControls::kControlCount] = {
    "move_left", "move_right", "move_back", "move_forward", "look", "lean_left", "lean_right",
    "fire", "aim", "sprint", "toggle_camera", "zoom_in", "zoom_out", "crouch", "prone", "jump",
    "use", "reload", "next_weapon", "previous_weapon"};
}  // namespace

void DesktopControls::on_enable() {
    engine().system<DesktopControlsSystem>().add(*this);
    // With the table still unread, set_playing has not changed anything yet, so there is no
    // capture to restore. On a later enable this weighs again the capture that on_disable dropped.
    if (loaded_) update_capture();
}

void DesktopControls::on_disable() {
    engine().system<DesktopControlsSystem>().remove(*this);
    // A hidden or unloaded player leaves no mouse held behind it.
    if (captured_) engine().system<InputSystem>().set_mouse_captured(false);
    // Kept in step with the InputSystem, so that update_capture sees a difference when the
    // component is enabled again.
    captured_ = false;
}

void DesktopControls::load_bindings() {
    // Set before the read, so a broken file is tried and logged once instead of every frame.
    loaded_ = true;
    std::string error;
    if (!table_.load_defaults(engine().settings().asset_root / bindings_file, error)) {
        log::error("the controls table could not be read: " + error + "; keys and mouse do nothing until it is fixed");
        return;
    }
    readable_ = true;
    const Prefs& prefs = engine().service<Prefs>();
    // The stored choices go in before the rates and keys are copied out below; later changes to
    // the table would not reach those copies.
    table_.apply_stored(prefs);
    mouse_degrees_per_pixel_ = table_.mouse_degrees_per_pixel;
    pad_degrees_per_second_ = table_.pad_degrees_per_second * options::kPadLookSpeed.read(prefs);
    mouse_y_sign_ = options::kInvertMouseY.read_flag(prefs) ? -1.0f : 1.0f;
    pad_y_sign_ = options::kInvertPadY.read_flag(prefs) ? -1.0f : 1.0f;
    dead_zone_ = options::kPadDeadZone.read(prefs);
    capture_chosen_ = options::kMouseLook.read_flag(prefs);
    // Keys are appended and never cleared, so a second run would list each one twice; callers
    // check loaded_ first.
    for (int c = 0; c < kControlCount; ++c) {
        for (const std::string& key : bound(kControlNames[c])) keys_[static_cast<std::size_t>(c)].emplace_back(key);
    }
}

// Does not load the table, so it finds only what is there already; keys_of loads it first.
const std::vector<std::string>& DesktopControls::bound(const std::string& control) const {
    return table_.keys(control);
}

std::vector<NameId> DesktopControls::keys_of(const std::string& control) {
    if (!loaded_) load_bindings();
    std::vector<NameId> keys;
    for (const std::string& key : bound(control)) keys.emplace_back(key);
    return keys;
}

void DesktopControls::set_playing(bool playing) {
    // Repeating the same value changes nothing, so a game that reports play every frame does not
    // undo an Escape.
    if (playing == playing_) return;
    playing_ = playing;
    freed_ = false;  // each return to play holds the mouse again
    update_capture();
}

void DesktopControls::update_capture() {
    if (!loaded_) load_bindings();
    InputSystem& input = engine().system<InputSystem>();
    // While the mouse plays a finger it stays a pointer.
    const bool wanted = readable_ && capture_chosen_ && playing_ && !freed_ && !input.touch_emulation() &&
                        input.mouse_capture_allowed() && is_active_and_enabled();
    // The InputSystem hears only of changes. Code that alters playing_ or freed_ has to call this
    // function afterwards for it to take effect.
    if (wanted == captured_) return;
    captured_ = wanted;
    input.set_mouse_captured(wanted);
}

void DesktopControls::follow_capture_keys(const InputSystem& input) {
    if (captured_ && (input.key_down(escape_) || input.focus_lost() || !input.mouse_captured())) {
        // Also reached when the InputSystem no longer holds the mouse although captured_ says so.
        // Setting freed_ makes the capture unwanted, and it stays so until a click or a change of
        // play.
        freed_ = true;
        update_capture();
    } else if (freed_ && playing_ && input.key_down(mouse_left_) && !pointer_over_interface_) {
        freed_ = false;
        update_capture();
        // Listed as if pressed on the interface, the button is refused by usable until it is
        // released. If the capture was not granted, the click stays an ordinary one and can fire.
        if (captured_) on_interface_.push_back(mouse_left_);  // that click takes the mouse, it does not fire
    }
}

Vec2 DesktopControls::stick(const InputSystem& input, NameId x, NameId y) const {
    // A radial dead zone, rescaled so that the stick still reaches full speed at its rim.
    const Vec2 raw(input.pad_axis(x), input.pad_axis(y));
    const float length = glm::length(raw);
    // The second test matters with a dead zone of 0, where a centred stick would otherwise divide
    // by zero.
    if (length <= dead_zone_ || length <= 0.0f) return Vec2(0.0f);
    // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5, and a length of 1 still
    // gives 1. The direction is kept.
    const float scaled = (length - dead_zone_) / (1.0f - dead_zone_);
    return raw * (scaled / length);
}

bool DesktopControls::usable(const InputSystem& input, NameId key) const {
    // While the mouse plays a finger, its left button belongs to the touch controls.
    if (input.touch_emulation() && key == mouse_left_) return false;
    return std::find(on_interface_.begin(), on_interface_.end(), key) == on_interface_.end();
}

bool DesktopControls::held(const InputSystem& input, Control control) const {
    // One usable key is enough; a refused one does not block the control's other keys.
    for (const NameId key : keys_[static_cast<std::size_t>(control)]) {
        if (input.key(key) && usable(input, key)) return true;
    }
    return false;
}

bool DesktopControls::pressed(const InputSystem& input, Control control) const {
    for (const NameId key : keys_[static_cast<std::size_t>(control)]) {
        if (input.key_down(key) && usable(input, key)) return true;
    }
    return false;
}

void DesktopControls::note_interface_presses(const InputSystem& input) {
    // Released buttons leave the list before new presses are noted, so the next press is judged
    // afresh.
    std::erase_if(on_interface_, [&](NameId b) { return !input.key(b); });
    // A hit test only in the frames that need one: a button went down or the wheel turned.
    const bool asked = input.wheel() != 0.0f || std::any_of(std::begin(mouse_buttons_), std::end(mouse_buttons_),
                                                            [&](NameId b) { return input.key_down(b); });
    // False in frames without a press or wheel turn, even with the pointer over the interface, so
    // it is meaningful only in those frames.
    pointer_over_interface_ = asked && engine().system<EventSystem>().pointer_over_ui();
    if (!pointer_over_interface_) return;
    for (const NameId b : mouse_buttons_) {
        if (input.key_down(b) && std::find(on_interface_.begin(), on_interface_.end(), b) == on_interface_.end()) {
            on_interface_.push_back(b);
        }
    }
}

void DesktopControls::feed(const InputSystem& input, float real_delta_time) {
    if (!loaded_) load_bindings();
    // With a broken table or no ControlState on the player, nothing is written at all.
    ControlState* state = readable_ ? player_component<ControlState>(*this) : nullptr;
    if (state == nullptr) return;
    // Must precede follow_capture_keys, which needs this frame's hit test to tell a click in the
    // view from one on the interface.
    note_interface_presses(input);
    follow_capture_keys(input);
    const Vec2 left_stick = stick(input, pad_.left_x, pad_.left_y);
    const Vec2 right_stick = stick(input, pad_.right_x, pad_.right_y);
    // Key and stick add up before the clamp: 1 + 0.5 becomes 1, while -1 + 0.5 leaves -0.5.
    state->move_x = std::clamp(axis_from(held(input, move_left), held(input, move_right)) + left_stick.x, -1.0f, 1.0f);
    state->move_y = std::clamp(axis_from(held(input, move_back), held(input, move_forward)) + left_stick.y, -1.0f, 1.0f);
    if (captured_ || held(input, look)) {
        // Mouse motion is already an amount per frame, so it is not multiplied by time. Look adds
        // to what the state holds, whereas movement replaces it.
        state->look_x += input.mouse_delta().x * mouse_degrees_per_pixel_;
        state->look_y += input.mouse_delta().y * mouse_degrees_per_pixel_ * mouse_y_sign_;
    }
    // The stick is a rate: fully over at 120 degrees per second, a frame of 0.02 s adds 2.4.
    state->look_x += right_stick.x * pad_degrees_per_second_ * real_delta_time;
    state->look_y += right_stick.y * pad_degrees_per_second_ * real_delta_time * pad_y_sign_;
    state->lean = axis_from(held(input, lean_left), held(input, lean_right));
    state->fire_held = held(input, fire);
    // A press noted earlier is kept until the state's reader clears it; plain assignment would
    // lose it in the next frame.
    state->fire_pressed = state->fire_pressed || pressed(input, fire);
    state->aim_held = held(input, aim);
    state->aim_pressed = state->aim_pressed || pressed(input, aim);
    state->sprint_held = held(input, sprint);
    state->toggle_camera_held = held(input, toggle_camera);
    state->zoom_in_pressed = state->zoom_in_pressed || pressed(input, zoom_in);
    state->zoom_out_pressed = state->zoom_out_pressed || pressed(input, zoom_out);
    state->crouch_pressed = state->crouch_pressed || pressed(input, crouch);
    state->prone_pressed = state->prone_pressed || pressed(input, prone);
    state->jump_pressed = state->jump_pressed || pressed(input, jump);
    state->use_pressed = state->use_pressed || pressed(input, use);
    state->reload_pressed = state->reload_pressed || pressed(input, reload);
    state->next_weapon_pressed = state->next_weapon_pressed || pressed(input, next_weapon);
    state->previous_weapon_pressed = state->previous_weapon_pressed || pressed(input, previous_weapon);
    state->toggle_camera_pressed = state->toggle_camera_pressed || pressed(input, toggle_camera);
    const ControlState::AxisNames& axes = ControlState::axis_names();
    state->set_axis(axes.move_x, state->move_x);
    state->set_axis(axes.move_y, state->move_y);
    // The wheel over a list scrolls the list, not the zoom.
    state->set_axis(axes.scroll_wheel, pointer_over_interface_ ? 0.0f : input.wheel());
}

void DesktopControlsSystem::add(DesktopControls& controls) {
    // A component listed twice would be fed twice a frame and its look motion doubled.
    if (std::find(controls_.begin(), controls_.end(), &controls) == controls_.end()) controls_.push_back(&controls);
}

void DesktopControlsSystem::remove(DesktopControls& controls) { std::erase(controls_, &controls); }

void DesktopControlsSystem::pointer_events() {
    if (controls_.empty()) return;
    const InputSystem& input = engine_.system<InputSystem>();
    // Unscaled time keeps the stick's turning speed independent of the game's time scale.
    const float dt = engine_.time().unscaled_delta_time();
    for (DesktopControls* c : controls_) c->feed(input, dt);
}

}  // namespace rl
