#pragma once
// The test-mode ad on screen: a full-screen "TEST AD" card over the game with the seconds left.
// An interstitial can be closed early with the button in its corner or with Escape (it then
// completes as skipped); a rewarded video runs to its end. While it shows, the game under it
// gets no input and is not heard, as under a phone's full-screen ad. Drawn in a window's overlay
// pass; headless runs have nothing to draw and the ad simply runs its length.
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/render/quad_2d.h"
#include "platform/render/render_system.h"

namespace rl {

class Engine;
class TestModeAdNetwork;

class TestAdCard final : public EngineSystem, public RenderSystem::Overlay {
public:
    /// Lives as long as the engine, like the render system it draws in.
    explicit TestAdCard(Engine& engine);

    /// A click on the close button of a skippable ad, or Escape, closes it; the game under the
    /// card sees none of the frame's input, and its sound is silent until the card goes.
    void input() override;
    void pointer_events() override;
    void draw_overlay(Renderer& renderer, const Viewport& viewport) override;
    void renderer_changed() override { font_ = {}; }

    /// Where the close button is on a viewport of this size (pixels, bottom-left origin).
    static PixelRect close_button(const Viewport& viewport);
    /// The line of seconds left that the card shows for an ad of this placement.
    static std::string countdown_line(bool skippable, double seconds_left);

private:
    void keep_on_top();
    /// Silences the whole mix while the card covers the game, and gives back its level after.
    void hush_game(bool covered);
    void text(Renderer& renderer, const std::string& line, Vec2 centre, int size, Vec4 color);

    Engine& engine_;
    TestModeAdNetwork& network_;
    FontHandle font_;
    bool font_failed_ = false;
    bool on_top_ = false;
    bool hushed_ = false;
    float gain_before_ = 1.0f;  // the mix's level when the card came up
};

}  // namespace rl
