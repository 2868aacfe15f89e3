#pragma once
// A component whose on_gui runs a function given by the test, and an engine to run it in.
#include <functional>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/immediate/gui.h"

namespace rl::test {

class GuiProbe : public Component {
public:
    std::function<void(Gui&)> draw;
    void on_gui() override {
        Gui gui(engine());
        if (draw) draw(gui);
    }
    static void reflect(Reflect<GuiProbe>&) {}
};

/// An engine with the game's assets and one GuiProbe; the screen is 1280 × 800 unless resized.
class GuiRig {
public:
    explicit GuiRig(Vec2 screen = {1280, 800}) {
        engine = std::make_unique<Engine>(EngineSettings{.asset_root = RIDGELINE_SOURCE_ROOT "/assets"});
        resize(screen);
        probe = &engine->scenes().active_scene().create_object("Gui").add_component<GuiProbe>();
    }
    void resize(Vec2 screen) {
        engine->system<RenderSystem>().set_viewport({0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)});
    }
    InputSystem& input() { return engine->system<InputSystem>(); }
    /// Moves the mouse to a point given top-left origin, as the interface's layouts are.
    void point(Vec2 at) { input().inject_mouse_position({at.x, engine->system<RenderSystem>().viewport().height - at.y}); }
    void press(Vec2 at) {
        point(at);
        input().inject_key("mouse left", true);
    }
    void release(Vec2 at) {
        point(at);
        input().inject_key("mouse left", false);
    }

    std::unique_ptr<Engine> engine;
    GuiProbe* probe = nullptr;
};

}  // namespace rl::test
