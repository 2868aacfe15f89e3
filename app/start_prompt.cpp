/*
 * Each frame the game_starter is looked up afresh, and its once_called flag decides whether the
 * mission still waits. The panel is built the first time it is wanted and after that only switched
 * on and off. Its click and the two keys both end in start(), which calls the starter directly, so
 * the panel need not be showing for the keys to work.
 */
#include "app/start_prompt.h"

#include "game/mission/game_starter.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace rl {
namespace {
constexpr const char* kText = "Press Enter or click to start";
}  // namespace

bool StartPrompt::waiting() const {
    const game_starter* starter = engine_.find_object_of_type<game_starter>();
    return starter != nullptr && !starter->once_called;
}

// A missing starter or an unset start panel counts as having no button.
bool StartPrompt::canvas_has_button() const {
    const game_starter* starter = engine_.find_object_of_type<game_starter>();
    const Object* panel = starter != nullptr ? starter->start_panel.get() : nullptr;
    return panel != nullptr && !panel->get_components_in_children<Button>(true).empty();
}

void StartPrompt::start() const {
    if (game_starter* starter = engine_.find_object_of_type<game_starter>()) starter->start_the_game();
}

void StartPrompt::build() {
    Scene& scene = engine_.scenes().active_scene();
    Object& root = scene.create_object("Start Prompt");
    Canvas& canvas = root.add_component<Canvas>();
    canvas.sorting_order = 100;
    // Above the middle, clear of the stick and the buttons down the sides at any screen size.
    Object& panel = scene.create_object("Panel", &root);
    UiRect& rect = panel.add_component<UiRect>();
    rect.anchored_position = {0.0f, 120.0f};
    rect.size_delta = {520.0f, 72.0f};
    panel.add_component<ui::Image>().color = Vec4(0.0f, 0.0f, 0.0f, 0.55f);
    Button& button = panel.add_component<Button>();
    // The listener keeps a bare `this`, so the StartPrompt must outlive the button.
    button.on_click.add_listener([this](const Value&) { start(); });

    Object& label = scene.create_object("Label", &panel);
    UiRect& fill = label.add_component<UiRect>();
    fill.anchor_min = Vec2(0.0f);
    fill.anchor_max = Vec2(1.0f);
    fill.size_delta = Vec2(0.0f);
    Text& text = label.add_component<Text>();
    text.text = kText;
    text.font_size = 32;
    text.alignment = "middle_center";
    // The label covers the whole button, so it must let the pointer through to it.
    text.raycast_target = false;
    canvas_ = &root;
}

void StartPrompt::before_frame() {
    const bool waits = waiting();
    const bool wanted = waits && !canvas_has_button();
    if (wanted && !canvas_) build();
    if (Object* shown = canvas_.get(); shown && shown->active_self() != wanted) shown->set_active(wanted);
    // Tests `waits` rather than `wanted`: the keys also start a mission whose own panel has a
    // button.
    if (!waits) return;
    const InputSystem& input = engine_.system<InputSystem>();
    if (input.key_down("return") || input.key_down("space")) start();
}

}  // namespace rl
