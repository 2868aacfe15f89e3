// Touch controls set up in a scene file, by their field names.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/engine.h"
#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"
#include "platform/touch/touch_look_area.h"
#include "tests/input/control_rig.h"

namespace rl {
namespace {

// Mixes both ways of placing: the look area and the stick are shares of the viewport, the button
// is in pixels. The stick also renames its axes and leaves the move fields alone.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Player", "tag": "Player", "components": [{"type": "ControlState"}, {"type": "ControlProbe"}]},
    {"name": "TouchControls", "components": [
      {"type": "TouchLookArea", "position": [0.5, 0], "size": [0.5, 1], "degrees_per_pixel": 1},
      {"type": "TouchJoystick", "centre": [0.25, 0.5], "radius": 0.1, "viewport_fractions": true,
       "drives_move": false, "axis_x": "Stick X", "axis_y": "Stick Y", "color": [1, 0, 0, 0.5]},
      {"type": "TouchButton", "control": "jump", "position": [10, 10], "size": [40, 20],
       "viewport_fractions": false, "label": "JUMP", "color": [0, 0, 1, 0.5]}
    ]}
  ]
})";

TEST(TouchScene, ControlsReadTheirFieldsFromTheSceneFile) {
    // The scene names its components by type, so the types have to be registered before it is
    // loaded.
    register_types<ControlState, test::ControlProbe, TouchJoystick, TouchButton, TouchLookArea>();
    const auto folder = test::make_test_folder();
    std::ofstream(folder / "touch.scene.json") << kScene;
    {
        // The inner block ends the engine's life before the folder it loaded from is removed.
        Engine engine;
        // The shares are taken of this size: the look area starts at x 400, and the stick's radius
        // is 0.1 of the shorter side, 600.
        engine.system<RenderSystem>().set_viewport({0, 0, 800, 600});
        engine.scenes().load_now((folder / "touch.scene.json").string());
        InputSystem& input = engine.system<InputSystem>();
        // This finger is never lifted, so the axis still reads (230 - 200) / 60 = 0.5 after the
        // last frame.
        input.inject_touch(0, TouchPhase::began, {230, 300});  // the stick: (200, 300), radius 60
        input.inject_touch(1, TouchPhase::began, {20, 20});    // the button
        input.inject_touch(2, TouchPhase::began, {100, 500});  // left half: outside the look area
        engine.frame();
        // Moves 20 pixels in the second frame, which would show as look_x 20 if the left half
        // turned the view.
        input.inject_touch(2, TouchPhase::moved, {120, 500});
        input.inject_touch(3, TouchPhase::began, {700, 500});  // right half
        engine.frame();
        // 10 and 4 pixels at 1 degree per pixel must give 10 and 4 in the third frame.
        input.inject_touch(3, TouchPhase::moved, {710, 504});
        engine.frame();

        const auto& frames = engine.find("Player")->get_component<test::ControlProbe>()->frames;
        // Asserted rather than expected, because the checks below index the three records, one for
        // each frame run.
        ASSERT_EQ(frames.size(), 3u);
        const ControlState& state = *engine.find("Player")->get_component<ControlState>();
        EXPECT_NEAR(state.axis("Stick X"), 0.5f, 1e-5f);
        // The value goes to the name given in axis_x alone; this other name must stay at zero.
        EXPECT_EQ(state.axis("Joystick Move X"), 0.0f);
        EXPECT_EQ(state.move_x, 0.0f) << "drives_move is off";
        EXPECT_TRUE(frames[0].jump_pressed);
        EXPECT_EQ(frames[1].look_x, 0.0f);
        EXPECT_FLOAT_EQ(frames[2].look_x, 10.0f);
        EXPECT_FLOAT_EQ(frames[2].look_y, 4.0f);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rl
