#pragma once
// Keys, mouse and gamepad drive the player's controls on a desktop, through the bindings table
// in assets/config/bindings.json with the player's own choices over it, and the player's look
// options (inverted vertical look, gamepad look speed and dead zone, mouse look). Filled before
// the frame's updates, like touch controls. A mouse press on the interface is the interface's:
// it neither fires nor looks.
//
// Mouse look: held, the view turns while the look button is down and the pointer stays free for
// the interface. Captured, the mouse is held in the window while the game says the player is
// playing (no panel over the view) and every motion looks; Escape or a lost focus lets it go,
// and a click in the view (which does not fire) or the next return to play takes it again.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"
#include "platform/kit/binding_table.h"

namespace rl {

class ControlState;
class InputSystem;

class DesktopControls : public Component {
public:
    std::string bindings_file = "config/bindings.json";  ///< under the assets folder

    void on_enable() override;
    void on_disable() override;
    /// Writes this frame's input into the player's ControlState.
    void feed(const InputSystem& input, float real_delta_time);
    /// The names bound to a control (empty when the table has none).
    const std::vector<std::string>& bound(const std::string& control) const;
    /// The same names interned, with the table read first if no frame has read it yet.
    std::vector<NameId> keys_of(const std::string& control);

    /// The game's word that the player is playing, with no panel over the view.
    void set_playing(bool playing);
    /// The mouse is held in the window and looks without the look button.
    bool mouse_captured() const { return captured_; }

    static void reflect(Reflect<DesktopControls>& r) { r.field("bindings_file", &DesktopControls::bindings_file); }

    /// The controls of the bindings table, in the order of kControlNames.
    enum Control : int {
        move_left, move_right, move_back, move_forward, look, lean_left, lean_right, fire, aim, sprint,
        toggle_camera, zoom_in, zoom_out, crouch, prone, jump, use, reload, next_weapon, previous_weapon,
        kControlCount
    };

private:
    void load_bindings();
    bool held(const InputSystem& input, Control control) const;
    bool pressed(const InputSystem& input, Control control) const;
    bool usable(const InputSystem& input, NameId key) const;
    /// A mouse button pressed over the interface belongs to it until released: no fire or look.
    void note_interface_presses(const InputSystem& input);
    /// Escape or a lost focus frees a captured mouse; a click in the view takes it back.
    void follow_capture_keys(const InputSystem& input);
    void update_capture();

    /// A stick's position after the player's dead zone.
    Vec2 stick(const InputSystem& input, NameId x, NameId y) const;

    BindingTable table_;
    std::array<std::vector<NameId>, kControlCount> keys_;  // the bound keys, interned once
    struct PadAxes {
        NameId left_x{"pad leftx"}, left_y{"pad lefty"}, right_x{"pad rightx"}, right_y{"pad righty"};
    } pad_;
    NameId mouse_left_{"mouse left"};
    NameId mouse_buttons_[3] = {NameId("mouse left"), NameId("mouse right"), NameId("mouse middle")};
    std::vector<NameId> on_interface_;  // mouse buttons held since a press on the interface (or the click that took the mouse back)
    NameId escape_{"escape"};
    bool pointer_over_interface_ = false;
    float mouse_degrees_per_pixel_ = 0.15f;
    float pad_degrees_per_second_ = 120.0f;  // the table's rate times the player's look speed
    float mouse_y_sign_ = 1.0f;              // -1: the player inverted the vertical look
    float pad_y_sign_ = 1.0f;
    float dead_zone_ = 0.0f;                 // share of a stick's travel that does nothing
    bool capture_chosen_ = false;            // the player chose the captured mouse look
    bool playing_ = false;
    bool freed_ = false;                     // Escape or a lost focus let the mouse go in play
    bool captured_ = false;
    bool loaded_ = false;
    bool readable_ = false;  // false: the table is broken and the controls stay untouched
};

/// Feeds every enabled DesktopControls at the pointer-events step, before the updates.
class DesktopControlsSystem : public EngineSystem {
public:
    explicit DesktopControlsSystem(Engine& engine) : engine_(engine) {}
    void add(DesktopControls& controls);
    void remove(DesktopControls& controls);
    void pointer_events() override;

private:
    Engine& engine_;
    std::vector<DesktopControls*> controls_;
};

}  // namespace rl
