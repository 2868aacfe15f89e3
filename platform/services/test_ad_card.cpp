/*
 * Presents whatever test ad the network reports as showing, asking it afresh in each phase instead
 * of keeping a copy of the ad's state. The input phase mutes the game, handles an early close and
 * withholds the frame's input; the pointer phase registers the overlay once an ad is up; the draw
 * paints it, or unregisters it when no ad is left. The network alone decides when an ad runs out.
 */
#include "platform/services/test_ad_card.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/services/test_mode_ad_network.h"

namespace rl {
namespace {

const Vec4 kCard{0.07f, 0.08f, 0.09f, 1.0f};
const Vec4 kFrame{0.95f, 0.78f, 0.30f, 1.0f};
const Vec4 kInk{0.96f, 0.94f, 0.88f, 1.0f};
const Vec4 kDim{0.66f, 0.66f, 0.62f, 1.0f};
const Vec4 kButton{0.20f, 0.21f, 0.22f, 1.0f};

bool inside(const PixelRect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

Quad2D quad(const PixelRect& rect, Vec4 color) {
    Quad2D q;
    q.rect = rect;
    q.color = color;
    return q;
}

}  // namespace

TestAdCard::TestAdCard(Engine& engine) : engine_(engine), network_(engine.system<TestModeAdNetwork>()) {
    engine.system<InputSystem>();  // made first, so the frame's input is read before the card takes it
}

PixelRect TestAdCard::close_button(const Viewport& viewport) {
    // At 1920 by 1080 the side is 86.4 and the margin 34.56, which puts the corner at (1799.04,
    // 959.04). Below a height of 600 the side stays at 48, so the button remains large enough to
    // hit.
    const float side = std::max(48.0f, static_cast<float>(viewport.height) * 0.08f);
    const float margin = side * 0.4f;
    return {static_cast<float>(viewport.width) - side - margin, static_cast<float>(viewport.height) - side - margin, side, side};
}

std::string TestAdCard::countdown_line(bool skippable, double seconds_left) {
    // Rounded up, so 4.2 seconds reads as 5 and 0 appears only when the time is really up.
    const long seconds = std::lround(std::ceil(std::max(0.0, seconds_left)));
    return (skippable ? "Ad ends in " : "Reward in ") + std::to_string(seconds) + " s";
}

// Other overlays (the canvas) may be added after this one; the card must cover them.
void TestAdCard::keep_on_top() {
    RenderSystem& render = engine_.system<RenderSystem>();
    // Removing first keeps the card from being listed twice; adding it again moves it to the end
    // of the order.
    if (on_top_) render.remove_overlay(*this);
    render.add_overlay(*this);
    on_top_ = true;
}

void TestAdCard::hush_game(bool covered) {
    // Acts on a change only. If it ran again while covered, gain_before_ would be overwritten with
    // the muted level of 0 and the sound would never come back.
    if (covered == hushed_) return;
    AudioDevice& device = engine_.system<AudioSystem>().device();
    if (covered) gain_before_ = device.listener_gain();
    device.set_listener_gain(covered ? 0.0f : gain_before_);
    hushed_ = covered;
}

void TestAdCard::input() {
    // Comes before the early return so that the first frame without an ad gives the sound back.
    hush_game(!network_.showing().empty());
    if (network_.showing().empty()) return;
    InputSystem& input = engine_.system<InputSystem>();
    if (network_.showing_skippable()) {
        const bool close_clicked = input.key_down("mouse left") &&
                                   inside(close_button(engine_.system<RenderSystem>().viewport()), input.mouse_position());
        // Closing empties showing() at once, but the check above has already passed, so this
        // frame's input is still withheld below.
        if (close_clicked || input.key_down("escape")) network_.close_showing();
    }
    // The card covers the game: the click or key that closed it does not press what lies under it.
    input.withhold_frame();
    input.set_mouse_captured(false);  // its close button wants the pointer
}

void TestAdCard::pointer_events() {
    // The on_top_ test limits registration to once per appearance; draw_overlay() clears the flag
    // when the ad has gone.
    if (!network_.showing().empty() && !on_top_) keep_on_top();
}

void TestAdCard::text(Renderer& renderer, const std::string& line, Vec2 centre, int size, Vec4 color) {
    if (font_failed_) return;
    if (!font_) {
        std::string error;
        font_ = renderer.load_font(kDefaultFontPath, error);
        if (!font_) {
            // Remembered so that later draws neither retry the load nor repeat the warning; the
            // card itself and its button still appear.
            font_failed_ = true;
            log::warning("the test ad is drawn without its words: " + error);
            return;
        }
    }
    const Vec2 extent = renderer.measure_text(font_, line, size);
    renderer.draw_text(font_, line, {centre.x - extent.x * 0.5f, centre.y - size * 0.35f}, size, color);
}

void TestAdCard::draw_overlay(Renderer& renderer, const Viewport& viewport) {
    const std::string& placement = network_.showing();
    if (placement.empty()) {
        if (on_top_) engine_.system<RenderSystem>().remove_overlay(*this);
        on_top_ = false;
        return;
    }
    const float w = static_cast<float>(viewport.width);
    const float h = static_cast<float>(viewport.height);
    const float edge = std::max(4.0f, h * 0.01f);
    // The order matters: the two frame strips lie over the bottom and top edges of the full-screen
    // background.
    const Quad2D card[] = {quad({0, 0, w, h}, kCard), quad({0, 0, w, edge}, kFrame), quad({0, h - edge, w, edge}, kFrame)};
    renderer.draw_2d_quads(card);
    const bool skippable = network_.showing_skippable();
    // A height of 1080 gives 151 for the title, 37 for the small line and, at three halves of
    // that, 55 for the countdown.
    const int big = std::max(24, static_cast<int>(h * 0.14f));
    const int small = std::max(12, static_cast<int>(h * 0.035f));
    text(renderer, "TEST AD", {w * 0.5f, h * 0.58f}, big, kInk);
    text(renderer, (skippable ? "Interstitial \"" : "Rewarded video \"") + placement + "\" of the video-ad network's test mode",
         {w * 0.5f, h * 0.42f}, small, kDim);
    text(renderer, countdown_line(skippable, network_.seconds_left()), {w * 0.5f, h * 0.30f}, small * 3 / 2, kFrame);
    // An ad that must run to its end gets no button, matching input(), which ignores both the
    // click and Escape for it.
    if (!skippable) return;
    const PixelRect close = close_button(viewport);
    const Quad2D button[] = {quad(close, kButton)};
    renderer.draw_2d_quads(button);
    text(renderer, "X", {close.x + close.width * 0.5f, close.y + close.height * 0.5f}, static_cast<int>(close.height * 0.6f), kInk);
}

}  // namespace rl
