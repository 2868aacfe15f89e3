/*
 * Turns widget calls into drawing commands queued in the engine's ImmediateGui, which also decides
 * whether a button was clicked. Each widget maps its design rectangle to the screen through the
 * matrix once, and works in screen pixels from there. Commands take the matrix scale and colour at
 * the moment of the call, so these and the skin must be set before the widgets they are meant for.
 */
#include "platform/ui/immediate/gui.h"

#include "platform/engine/engine.h"
#include "platform/ui/immediate/immediate_gui.h"

namespace rl {

Gui::Gui(Engine& engine) : system_(engine.system<ImmediateGui>()) {}

const GuiSkin& Gui::current_skin() const {
    // Built on first use and shared by every Gui without a skin, so the returned reference
    // outlives the Gui.
    static const GuiSkin standard;
    return skin != nullptr ? *skin : standard;
}

Vec2 Gui::screen_size() const { return system_.screen_size(); }

void Gui::draw(const GuiRect& screen_rect, std::string_view picture, std::string_view text, const GuiStyle& style) {
    // The scale travels with the command because font size, padding and sprite borders are still
    // in design pixels. The icon is queued afterwards so that it lies over the background and
    // text.
    if (!picture.empty() || !text.empty()) system_.add({screen_rect, std::string(picture), std::string(text), style, matrix.scale, color});
    if (style.icon.empty()) return;
    const GuiRect& at = style.icon_rect;
    // Only the scale is applied, since screen_rect already contains the matrix offset: at scale 2,
    // an icon at x 10 in a button at screen x 100 lands at 120.
    const GuiRect icon{screen_rect.x + at.x * matrix.scale.x, screen_rect.y + at.y * matrix.scale.y, at.width * matrix.scale.x,
                       at.height * matrix.scale.y};
    system_.add({icon, style.icon, {}, GuiStyle{}, matrix.scale, color * style.icon_color});
}

void Gui::label(const GuiRect& rect, std::string_view text) { label(rect, text, current_skin().label); }

void Gui::label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    draw(matrix.apply(rect), style.background, text, style);
}

bool Gui::button(const GuiRect& rect, std::string_view text) { return button(rect, text, current_skin().button); }

bool Gui::button(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const GuiRect on_screen = matrix.apply(rect);
    bool held = false;
    bool hovered = false;
    const bool clicked = system_.button(on_screen, text, held, hovered);
    // Held takes precedence over hovered, but a state without its own picture falls through to the
    // next, ending at the normal background.
    const std::string& picture = held && !style.active_background.empty()    ? style.active_background
                                 : hovered && !style.hover_background.empty() ? style.hover_background
                                                                              : style.background;
    draw(on_screen, picture, text, style);
    return clicked;
}

void Gui::box(const GuiRect& rect, std::string_view text) { box(rect, text, current_skin().box); }

void Gui::box(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    draw(matrix.apply(rect), style.background, text, style);
}

void Gui::draw_texture(const GuiRect& rect, std::string_view picture) {
    if (picture.empty()) return;
    GuiStyle plain;
    system_.add({matrix.apply(rect), std::string(picture), {}, plain, matrix.scale, color});
}

}  // namespace rl
