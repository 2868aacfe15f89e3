#pragma once
// Until the mission's canvas has its start button, a window shows how to start: a panel on a
// canvas of its own, above the touch controls. Enter or Space, or a click or tap on the panel,
// presses the mission's start button.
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
    void build();
    void start() const;

    Engine& engine_;
    Ref<Object> canvas_;  // in the active scene: gone with it, made again for the next one
};

}  // namespace rl
