#pragma once
// What a component's on_gui draws with, one Gui per call:
//
//     void store::on_gui() {
//         Gui gui(engine());
//         gui.matrix = GuiMatrix::fit({1280, 800}, gui.screen_size());
//         gui.skin = &skin;
//         gui.box(store_bgR, "");
//         if (gui.button(back_btnR, "", back_btn)) ...;
//     }
//
// Rectangles are in the layout's pixels, top-left origin, mapped to the screen by `matrix`.
// Each Gui starts with no scaling, the standard skin and white.
#include <string_view>

#include "platform/ui/immediate/gui_rect.h"
#include "platform/ui/immediate/gui_style.h"

namespace rl {

class Engine;
class ImmediateGui;

class Gui {
public:
    explicit Gui(Engine& engine);

    GuiMatrix matrix;
    const GuiSkin* skin = nullptr;  ///< null: the standard skin
    Vec4 color{1.0f};               ///< tints everything drawn after it is set

    /// Text, in the skin's label style unless another is given.
    void label(const GuiRect& rect, std::string_view text);
    void label(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    /// True once, in the frame the pointer is released on the button it went down on.
    bool button(const GuiRect& rect, std::string_view text);
    bool button(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    /// A background with optional text, in the skin's box style unless another is given.
    void box(const GuiRect& rect, std::string_view text = {});
    void box(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    /// A picture (atlas sprite or PNG under the assets folder) stretched over the rectangle.
    void draw_texture(const GuiRect& rect, std::string_view picture);

    /// The screen in pixels, to build the matrix from.
    Vec2 screen_size() const;
    const GuiSkin& current_skin() const;

private:
    void draw(const GuiRect& screen_rect, std::string_view picture, std::string_view text, const GuiStyle& style);

    ImmediateGui& system_;
};

}  // namespace rl
