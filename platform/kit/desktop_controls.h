#pragma once
// Keys, mouse and gamepad drive the player's controls on a desktop, through the bindings table
// in assets/config/bindings.json. Filled before the frame's updates, like touch controls.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/reflect.h"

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

    static void reflect(Reflect<DesktopControls>& r) { r.field("bindings_file", &DesktopControls::bindings_file); }

private:
    void load_bindings();
    bool held(const InputSystem& input, const std::string& control) const;
    bool pressed(const InputSystem& input, const std::string& control) const;

    std::map<std::string, std::vector<std::string>> bindings_;
    float mouse_degrees_per_pixel_ = 0.15f;
    float pad_degrees_per_second_ = 120.0f;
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
