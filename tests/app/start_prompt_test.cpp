// The mission's start button and the touch controls on the mission's canvases: at every common
// screen size nothing of them overlaps or leaves the screen, and a click on the start button
// (not beside it) starts the mission; the window's own prompt stands aside for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start_prompt.h"
#include "game/game_types.h"
#include "game/mission/game_starter.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace rl {
namespace {

// Loads the real mission scene with its touch controls shown and keeps a StartPrompt beside the
// engine. The tests either measure rectangles through layout() or inject mouse input and advance
// with step().
class StartPromptTest : public ::testing::Test {
protected:
    StartPromptTest() {
        AudioSystem::set_default_output(AudioOutput::silent);
        EngineSettings settings;
        settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        engine = std::make_unique<Engine>(settings);
        // Must precede the load, which creates objects with the game's component types.
        register_game_types();
        engine->scenes().load_now("1");
        // Switched on by hand, so that the controls are laid out together with the start button.
        engine->scenes().active_scene().find("TouchControls")->set_active(true);
        prompt = std::make_unique<StartPrompt>(*engine);
        // One frame before the test begins, so that the prompt has already decided whether it is
        // needed.
        step();
    }
    // The prompt takes its turn ahead of the engine's frame, and the tests keep to that order.
    // Injected input is seen by the next step.
    void step() {
        prompt->before_frame();
        engine->frame();
    }
    bool started() { return engine->find_object_of_type<game_starter>()->once_called; }
    // Dereferenced without a check, so this and start_button() rely on the scene having the panel.
    Object& start_panel() { return *engine->scenes().active_scene().find("Canvas/StartPanel"); }
    PixelRect start_button() { return start_panel().find_child("StartButton")->get_component<UiRect>()->screen_rect(); }

    struct Placed {
        std::string name;
        PixelRect rect;
    };
    // The start button comes first and the touch controls follow, an order the tests rely on when
    // they skip index 0. Direct children are taken, and one without a UiRect is left out.
    std::vector<Placed> layout() {
        std::vector<Placed> placed{{"start button", start_button()}};
        for (const auto& control : engine->scenes().active_scene().find("TouchControls")->children()) {
            if (const UiRect* rect = control->get_component<UiRect>()) placed.push_back({control->name(), rect->screen_rect()});
        }
        return placed;
    }

    std::unique_ptr<Engine> engine;
    // Declared after the engine it refers to, so it is destroyed first.
    std::unique_ptr<StartPrompt> prompt;
};

// The comparisons are strict, so rectangles that share just an edge do not overlap: with a from x
// 0 to 100 and b starting at 100, 100 < 100 is false.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(StartPromptTest, NothingOverlapsOrLeavesTheScreenAtCommonSizes) {
    // The sizes cover the shapes 16:10, 4:3 and 16:9, two of them at more than one resolution.
    for (const Vec2 screen : {Vec2(1280, 800), Vec2(800, 600), Vec2(1280, 720), Vec2(1920, 1080), Vec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // No frame is run between this and the measuring, so screen_rect() has to follow the new
        // size at once.
        engine->system<UiSystem>().set_screen_size(screen);
        const std::vector<Placed> placed = layout();
        // The start button and nine controls. A control that dropped out of the layout would
        // otherwise make the test easier to pass without anyone noticing.
        ASSERT_EQ(placed.size(), 10u);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const PixelRect& r = placed[i].rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y) << placed[i].name;
            // Starting at i + 1 compares each pair once and no rectangle with itself: 45 pairs for
            // the ten.
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                EXPECT_FALSE(overlap(r, placed[j].rect)) << placed[i].name << " and " << placed[j].name;
            }
        }
    }
}

TEST_F(StartPromptTest, NoTouchControlCoversTheDisplayOfPlayAtCommonSizes) {
    const char* shown_in_play[] = {
        "Canvas/InGamePanel/Health", "Canvas/InGamePanel/Kills", "Canvas/InGamePanel/HeadShots",
        "Canvas/InGamePanel/SoldiersLeft", "Canvas/InGamePanel/Radar", "Canvas/InGamePanel/WalkSpeed",
        "Canvas/InGamePanel/ZoomDial", "Canvas/InGamePanel/ZoomLevel", "Canvas/InGamePanel/Bullets",
        "Canvas/InGamePanel/AirStrikeButton", "Canvas/InGamePanel/MedicKitButton", "Canvas/InGamePanel/AutoShootButton",
        "Canvas/InGamePanel/StoreButton", "Canvas/PauseButton", "Canvas/WeaponSwitchButton", "Canvas/HouseBanner/Strip"};
    // The mission is not started in this test, so the parts that appear with play are switched on
    // directly.
    for (const char* shown : {"Canvas/InGamePanel", "Canvas/PauseButton", "Canvas/WeaponSwitchButton"}) {
        engine->scenes().active_scene().find(shown)->set_active(true);  // as in play
    }
    for (const Vec2 screen : {Vec2(1280, 800), Vec2(800, 600), Vec2(1280, 720), Vec2(1920, 1080), Vec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        engine->system<UiSystem>().set_screen_size(screen);
        // The start button's panel is hidden once the mission has started, so its place may
        // coincide with the display of play. Just the controls after it are compared.
        const std::vector<Placed> controls = layout();
        for (const char* path : shown_in_play) {
            const Object* shown = engine->scenes().active_scene().find(path);
            // A renamed or moved object stops the test here with its path, before its rectangle is
            // asked for.
            ASSERT_NE(shown, nullptr) << path;
            const PixelRect r = shown->get_component<UiRect>()->screen_rect();
            for (std::size_t i = 1; i < controls.size(); ++i) {  // [0] is the start button
                EXPECT_FALSE(overlap(r, controls[i].rect)) << path << " under the touch " << controls[i].name;
            }
        }
    }
}

TEST_F(StartPromptTest, AClickOnTheStartButtonStartsTheMissionAndHidesItsPanel) {
    EXPECT_EQ(prompt->panel(), nullptr) << "the canvas's own button needs no prompt beside it";
    engine->system<UiSystem>().set_screen_size({800, 600});
    // Lets the engine and the prompt run once at the new size before the button's place is read.
    step();
    InputSystem& input = engine->system<InputSystem>();
    const PixelRect panel = start_button();
    // Twenty pixels left of and above the button's corner, so the first click lands outside it.
    input.inject_mouse_position({panel.x - 20.0f, panel.y - 20.0f});
    // The press and the release get a step each. Injected together, they would reach the interface
    // within one frame and not as a click.
    input.inject_key("mouse left", true);
    step();
    input.inject_key("mouse left", false);
    step();
    EXPECT_FALSE(started()) << "a click beside the prompt is no start";

    // The middle of the button. The click is the same as before and differs in its place alone, so
    // the place must be what decides.
    input.inject_mouse_position({panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f});
    input.inject_key("mouse left", true);
    step();
    input.inject_key("mouse left", false);
    step();
    EXPECT_TRUE(started());
    // The panel is checked one step after the start, which leaves a frame for it to be hidden.
    step();
    EXPECT_FALSE(start_panel().active_self());
}

// The counterpart of the fixture's case: this scene has no start button, so the prompt has to show
// a panel of its own and start the mission when it is clicked.
TEST(StartPromptWithoutAButton, AMissionWithoutAStartButtonShowsThePromptAndAClickOnItStarts) {
    AudioSystem::set_default_output(AudioOutput::silent);
    EngineSettings settings;
    settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
    Engine engine(settings);
    register_game_types();
    engine.scenes().load_now(RIDGELINE_SOURCE_ROOT "/tests/fixtures/mission.scene.json");
    engine.system<UiSystem>().set_screen_size({800, 600});
    StartPrompt prompt(engine);
    // The same order as the fixture's step(), repeated here because this test loads another scene
    // and does not use the fixture.
    const auto step = [&] {
        prompt.before_frame();
        engine.frame();
    };
    step();
    // The panel is there after the first step. The checks below dereference it, so a null ends the
    // test here.
    ASSERT_NE(prompt.panel(), nullptr);
    EXPECT_TRUE(prompt.panel()->active_self());

    // The click is aimed at the panel's first child, whose rectangle is measured in place of the
    // panel's own.
    const PixelRect panel = prompt.panel()->child(0).get_component<UiRect>()->screen_rect();
    InputSystem& input = engine.system<InputSystem>();
    input.inject_mouse_position({panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f});
    input.inject_key("mouse left", true);
    step();
    input.inject_key("mouse left", false);
    step();
    EXPECT_TRUE(engine.find_object_of_type<game_starter>()->once_called);
    step();
    // As with the canvas's button, one more step passes before the prompt must be hidden. Its
    // panel object remains and is merely inactive.
    EXPECT_FALSE(prompt.panel()->active_self());
}

}  // namespace
}  // namespace rl
