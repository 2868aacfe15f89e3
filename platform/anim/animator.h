#pragma once
// Animator component: parameters by name and states chosen by them, advanced once a frame
// after the updates. The "soldier" preset is the soldier's controller ("AnimState", "Attack").
#include <memory>
#include <string>

#include "platform/anim/animator_controller.h"
#include "platform/engine/reflect.h"

namespace rl {

class Animator : public Component {
public:
    Animator() { skip_frame_hooks(); }

    /// Which controller to build: "soldier", "slide" (states "back" and "out", entered when the
    /// bools "move_back" or "move_out" are set) or "empty".
    std::string preset = "soldier";
    float speed = 1.0f;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    void set_integer(std::string_view name, int value) { controller().set_integer(name, value); }
    void set_float(std::string_view name, float value) { controller().set_float(name, value); }
    void set_bool(std::string_view name, bool value) { controller().set_bool(name, value); }
    void set_trigger(std::string_view name) { controller().set_trigger(name); }
    int get_integer(std::string_view name) { return controller().get_integer(name); }
    bool get_bool(std::string_view name) { return controller().get_bool(name); }
    /// Time in the current state over its length; keeps growing for states that do not loop.
    float normalized_time() { return controller().normalized_time(); }
    const std::string& current_state_name() { return controller().current_state_name(); }

    AnimatorController& controller();
    /// Advances the controller (called by the animation system).
    void advance(float delta_time);

    static void reflect(Reflect<Animator>& r) {
        r.field("preset", &Animator::preset).field("speed", &Animator::speed);
    }

private:
    std::unique_ptr<AnimatorController> controller_;
};

}  // namespace rl
