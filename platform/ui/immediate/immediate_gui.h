#pragma once
// The immediate-mode interface's frame state: components call it from on_gui (through Gui) to
// draw labels, buttons and boxes; it follows the pointer for the buttons and draws what was
// asked this frame in the render system's overlay. Headless, the same calls work and report
// clicks from injected input; nothing is drawn.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/immediate/gui_rect.h"
#include "platform/ui/immediate/gui_style.h"

namespace rl {

class Engine;
class GuiPainter;

/// One thing to draw, already placed on the screen.
struct GuiDrawCommand {
    GuiRect rect;             ///< screen pixels, top-left origin
    std::string picture;      ///< atlas sprite or PNG under the assets folder; empty: none
    std::string text;
    GuiStyle style;           ///< font, colour and placement of the text
    Vec2 scale{1.0f};         ///< the matrix's scale, for the text size and the 9-slice borders
    Vec4 color{1.0f};         ///< tints picture and text
};

/// A button of this frame, as the pointer sees it (for tools and tests).
struct GuiButtonInfo {
    GuiRect rect;  ///< screen pixels, top-left origin
    std::string text;
};

class ImmediateGui : public EngineSystem, public RenderSystem::Overlay {
public:
    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui() override;

    /// The screen in pixels (the render system's viewport; 1280 × 720 when headless).
    Vec2 screen_size() const;

    /// Queues a drawing for this frame.
    void add(GuiDrawCommand command);
    /// Asks whether a button on `rect` (screen pixels) was clicked: true once, in the frame the
    /// pointer is released inside the button it went down on. `held` says whether the pointer
    /// is down on it now, `hovered` whether it is over it.
    bool button(const GuiRect& rect, std::string_view text, bool& held, bool& hovered);

    /// What this frame's passes queued, in order.
    const std::vector<GuiDrawCommand>& commands();
    const std::vector<GuiButtonInfo>& buttons();

    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override;

private:
    struct Pointer {
        Vec2 position{0.0f};  ///< screen pixels, top-left origin
        bool down = false;    ///< went down this frame
        bool up = false;      ///< was released this frame
        bool held = false;
        bool present = false; ///< a mouse or finger is known
    };

    void begin_frame_if_new();
    Pointer read_pointer() const;

    Engine& engine_;
    std::int64_t frame_ = -1;
    Pointer pointer_;
    bool was_held_ = false;
    int next_id_ = 0;     // buttons of this frame, in call order
    int active_id_ = -1;  // the button the pointer went down on
    bool claimed_ = false;  // a button took this frame's press
    std::vector<GuiDrawCommand> commands_;
    std::vector<GuiButtonInfo> buttons_;
    std::unique_ptr<GuiPainter> painter_;
};

}  // namespace rl
