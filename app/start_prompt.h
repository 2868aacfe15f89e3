#pragma once
// Until the mission's canvas has its start button, a window shows how to start: Enter, Space
// or a click presses the start button.
#include "platform/render/render_handles.h"
#include "platform/render/render_system.h"

namespace rl {

class Engine;

class StartPrompt : public RenderSystem::Overlay {
public:
    explicit StartPrompt(Engine& engine);
    ~StartPrompt() override;

    /// After the input step of a frame: presses the start button on Enter, Space or a click.
    void before_frame();
    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override { font_ = {}; }

private:
    bool waiting() const;
    Engine& engine_;
    FontHandle font_;
};

}  // namespace rl
