#pragma once
// While a mission waits to start, Enter or Space presses its start button. Where the mission's
// start panel has no button of its own, a window also shows how to start: a panel on a canvas of
// its own, above the touch controls, that a click or tap presses.
#include "platform/engine/ref.h"

namespace rl {

class Engine;
class Object;

class StartPrompt {
public:
    explicit StartPrompt(Engine& engine) : engine_(engine) {}

    /// After the input step of a frame: shows the panel while the mission waits to start, hides
    /// it afterwards, and starts on Enter or Space.
    void before_frame();
    /// The panel's object (its canvas), or nullptr before it was first shown.
    Object* panel() const { return canvas_.get(); }

private:
    bool waiting() const;
    bool canvas_has_button() const;
    void build();
    void start() const;

    Engine& engine_;
    Ref<Object> canvas_;  // in the active scene: gone with it, made again for the next one
};

}  // namespace rl
