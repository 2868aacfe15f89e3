#pragma once
// A short line at the bottom of the window after something was shared ("Copied to the
// clipboard"), gone after a few seconds of real time. Headless runs have nothing to draw.
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/render/render_system.h"

namespace rl {

class Engine;

class ShareNotice final : public EngineSystem, public RenderSystem::Overlay {
public:
    static constexpr double kSeconds = 2.5;

    /// Lives as long as the engine, like the render system it draws in.
    explicit ShareNotice(Engine& engine);

    void show(std::string line);
    /// The line on show, or "" once its time is up.
    std::string showing() const;

    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override { font_ = {}; }

private:
    Engine& engine_;
    std::string line_;
    double until_ = 0.0;
    FontHandle font_;
    bool font_failed_ = false;
    bool added_ = false;
};

}  // namespace rl
