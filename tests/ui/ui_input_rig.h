#pragma once
// An engine with one canvas at the reference size (one canvas unit is one pixel), interface
// elements made in code, and the mouse and touches injected through the real input system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl::test {

/// Notes the calls a scene or a test binds to interface events.
class CallLog : public Component {
public:
    std::vector<std::string> calls;
    void clicked(std::string name) { calls.push_back("clicked " + name); }
    void changed(Value v) { calls.push_back("changed " + v.describe()); }
    void StartDrag() { calls.push_back("StartDrag"); }
    void EndDrag() { calls.push_back("EndDrag"); }
    static void reflect(Reflect<CallLog>& r) {
        r.method("clicked", &CallLog::clicked)
            .method("changed", &CallLog::changed)
            .method("StartDrag", &CallLog::StartDrag)
            .method("EndDrag", &CallLog::EndDrag);
    }
};

class UiInputRig : public ::testing::Test {
protected:
    UiInputRig() {
        input().inject_mouse_position({-100.0f, -100.0f});
        ui().set_screen_size({1280.0f, 800.0f});
        canvas_object = &scene().create_object("Canvas");
        canvas_object->add_component<Canvas>();
        log = &scene().create_object("Log").add_component<CallLog>();
    }

    Scene& scene() { return engine.scenes().active_scene(); }
    UiSystem& ui() { return engine.system<UiSystem>(); }
    InputSystem& input() { return engine.system<InputSystem>(); }
    EventSystem& events() { return engine.system<EventSystem>(); }

    /// An object with a rect whose bottom-left corner is at `min` in its parent, `size` large.
    Object& rect_object(const char* name, Vec2 min, Vec2 size, Object* parent = nullptr) {
        Object& o = scene().create_object(name, parent ? parent : canvas_object);
        UiRect& r = o.add_component<UiRect>();
        r.anchor_min = r.anchor_max = r.pivot = Vec2(0.0f);
        r.anchored_position = min;
        r.size_delta = size;
        return o;
    }
    ui::Image& image(const char* name, Vec2 min, Vec2 size, Object* parent = nullptr) {
        return rect_object(name, min, size, parent).add_component<ui::Image>();
    }
    /// A plain button that notes "clicked <name>" in the log.
    Button& button(const char* name, Vec2 min, Vec2 size, Object* parent = nullptr) {
        Object& o = image(name, min, size, parent).object();
        Button& b = o.add_component<Button>();
        b.on_click.add_listener([this, n = std::string(name)](const Value&) { log->clicked(n); });
        return b;
    }

    void frame(int count = 1) { engine.run_frames(count); }
    void mouse_to(Vec2 at) { input().inject_mouse_position(at); }
    void mouse_button(bool held) { input().inject_key("mouse left", held); }
    /// Moves, presses, releases: one frame each.
    void click(Vec2 at) {
        mouse_to(at);
        frame();
        mouse_button(true);
        frame();
        mouse_button(false);
        frame();
    }
    void key(const char* name) {
        input().inject_key(name, true);
        frame();
        input().inject_key(name, false);
        frame();
    }
    void touch(int finger, TouchPhase phase, Vec2 at) {
        input().inject_touch(finger, phase, at);
        frame();
    }

    Engine engine;
    Object* canvas_object = nullptr;
    CallLog* log = nullptr;
};

inline void register_rig_types() { register_types<CallLog>(); }

}  // namespace rl::test
