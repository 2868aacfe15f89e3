#pragma once
// Feeds the touch controls at the pointer-events step, before the updates and after the
// desktop controls (so a finger on the stick wins over the keys), and draws them over the frame.
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/render/render_system.h"
#include "platform/touch/touch_painter.h"

namespace rl {

class Engine;
class TouchControl;

class TouchControlsSystem : public EngineSystem, public RenderSystem::Overlay {
public:
    explicit TouchControlsSystem(Engine& engine);

    void add(TouchControl& control);
    void remove(TouchControl& control);
    /// The enabled controls, by priority, then in the order they were enabled.
    const std::vector<TouchControl*>& controls() const { return controls_; }

    void pointer_events() override;
    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override { painter_.forget(); }

private:
    TouchControl* holder_of(int finger) const;
    TouchControl* free_control_at(Vec2 point, const Viewport& viewport) const;

    Engine& engine_;
    std::vector<TouchControl*> controls_;
    TouchPainter painter_;
};

}  // namespace rl
