#include "app/start_prompt.h"

#include "game/mission/game_starter.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/font.h"
#include "platform/render/quad_2d.h"
#include "platform/render/renderer.h"

namespace rl {
namespace {
constexpr const char* kText = "Press Enter or click to start";
constexpr int kTextSize = 36;
}  // namespace

StartPrompt::StartPrompt(Engine& engine) : engine_(engine) { engine_.system<RenderSystem>().add_overlay(*this); }

StartPrompt::~StartPrompt() {
    if (RenderSystem* render = engine_.find_system<RenderSystem>()) render->remove_overlay(*this);
}

bool StartPrompt::waiting() const {
    const game_starter* starter = engine_.find_object_of_type<game_starter>();
    return starter != nullptr && !starter->once_called;
}

void StartPrompt::before_frame() {
    if (!waiting()) return;
    const InputSystem& input = engine_.system<InputSystem>();
    if (input.key_down("return") || input.key_down("space") || input.key_down("mouse left")) {
        engine_.find_object_of_type<game_starter>()->start_the_game();
    }
}

void StartPrompt::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    if (!waiting()) return;
    if (!font_) {
        std::string error;
        font_ = renderer.load_font(kDefaultFontPath, error);
        if (!font_) return;
    }
    const Vec2 size = renderer.measure_text(font_, kText, kTextSize);
    const Vec2 origin((viewport.width - size.x) * 0.5f, viewport.height * 0.5f);
    Quad2D backdrop;
    backdrop.rect = {origin.x - 24.0f, origin.y - 20.0f, size.x + 48.0f, size.y + 36.0f};
    backdrop.color = Vec4(0.0f, 0.0f, 0.0f, 0.5f);
    renderer.draw_2d_quads(std::span(&backdrop, 1));
    renderer.draw_text(font_, kText, origin, kTextSize, Vec4(1.0f));
}

}  // namespace rl
