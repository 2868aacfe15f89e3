#pragma once
// A player with a ControlState in a scene built in code, input injected into the real engine,
// and a probe that copies what the updates see each frame (the presses are gone after it).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/engine/engine.h"
#include "platform/engine/reflect.h"
#include "platform/input/input_system.h"
#include "platform/kit/control_state.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl::test {

/// What the updates saw of the player's controls in one frame.
struct ControlFrame {
    float move_x = 0.0f, move_y = 0.0f, look_x = 0.0f, look_y = 0.0f;
    float joystick_x = 0.0f, joystick_y = 0.0f, wheel = 0.0f;
    bool fire_held = false, fire_pressed = false, aim_held = false, aim_pressed = false;
    bool jump_pressed = false, crouch_pressed = false, reload_pressed = false, zoom_in_pressed = false;
};

/// Copies the player's controls in on_update, before they are cleared at the end of the frame.
class ControlProbe : public Component {
public:
    std::vector<ControlFrame> frames;

    void on_update() override {
        const ControlState& s = *get_component<ControlState>();
        frames.push_back({s.move_x, s.move_y, s.look_x, s.look_y, s.axis("Joystick Move X"), s.axis("Joystick Move Y"),
                          s.axis("Mouse Scroll Wheel"), s.fire_held, s.fire_pressed, s.aim_held, s.aim_pressed,
                          s.jump_pressed, s.crouch_pressed, s.reload_pressed, s.zoom_in_pressed});
    }
    static void reflect(Reflect<ControlProbe>&) {}
};

/// A folder of its own for one test (the asset root), removed afterwards.
inline std::filesystem::path make_test_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    auto path = std::filesystem::temp_directory_path() / ("rl_controls_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

class ControlRig : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    ControlRig() : folder_(make_test_folder()) {
        EngineSettings settings;
        settings.asset_root = folder_;
        engine_ = std::make_unique<Engine>(settings);
        engine_->system<RenderSystem>().set_viewport({0, 0, kWidth, kHeight});
        player = &scene().create_object("Player");
        player->set_tag("Player");
        state = &player->add_component<ControlState>();
        probe = &player->add_component<ControlProbe>();
    }
    ~ControlRig() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scenes().active_scene(); }
    InputSystem& input() { return engine_->system<InputSystem>(); }
    const std::filesystem::path& folder() const { return folder_; }
    /// One frame; returns what the updates saw.
    ControlFrame frame() {
        engine_->frame();
        return probe->frames.back();
    }

    /// An interface panel over the screen at `min` (pixels, bottom-left corner), `size` large.
    Object& interface_panel(Vec2 min, Vec2 size) {
        engine_->system<UiSystem>().set_screen_size({kWidth, kHeight});
        Object& canvas = scene().create_object("Canvas");
        canvas.add_component<Canvas>().scale_with_screen = false;
        Object& panel = scene().create_object("Panel", &canvas);
        UiRect& rect = panel.add_component<UiRect>();
        rect.anchor_min = rect.anchor_max = rect.pivot = Vec2(0.0f);
        rect.anchored_position = min;
        rect.size_delta = size;
        panel.add_component<ui::Image>();
        return panel;
    }

    Object* player = nullptr;
    ControlState* state = nullptr;
    ControlProbe* probe = nullptr;

private:
    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rl::test
