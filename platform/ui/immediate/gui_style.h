#pragma once
// How the immediate-mode interface draws a label, a button or a box: its font, colour, text
// placement and backgrounds. A skin holds the three standard styles and any number of custom
// ones, addressed by number.
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflect.h"
#include "platform/ui/immediate/gui_rect.h"

namespace rl {

struct GuiStyle {
    std::string name;
    /// "body" (DejaVu Sans), "bold" (DejaVu Sans Bold), "title" (Bebas Neue) or a font file.
    std::string font = "body";
    int font_size = 24;                  ///< pixels in the design layout (scaled with the matrix)
    Vec4 text_color{1.0f};
    /// "upper_left", "upper_center", "upper_right", "middle_left", "middle_center",
    /// "middle_right", "lower_left", "lower_center", "lower_right".
    std::string alignment = "upper_left";
    bool word_wrap = false;
    float padding = 0.0f;                ///< pixels between the edge and the text, each side
    /// A sprite of the interface atlas ("button") or a PNG under the assets folder; empty: none.
    std::string background;
    std::string hover_background;        ///< under the mouse; empty: the normal one
    std::string active_background;       ///< held down; empty: the normal one
    /// A picture drawn over the background, at `icon_rect` from the widget's top-left corner
    /// (design pixels) and tinted by `icon_color`: an item's mark on a store button. Empty: none.
    std::string icon;
    GuiRect icon_rect;
    Vec4 icon_color{1.0f};

    static void reflect(Reflect<GuiStyle>& r) {
        r.field("name", &GuiStyle::name)
            .field("font", &GuiStyle::font)
            .field("font_size", &GuiStyle::font_size)
            .field("text_color", &GuiStyle::text_color)
            .field("alignment", &GuiStyle::alignment)
            .field("word_wrap", &GuiStyle::word_wrap)
            .field("padding", &GuiStyle::padding)
            .field("background", &GuiStyle::background)
            .field("hover_background", &GuiStyle::hover_background)
            .field("active_background", &GuiStyle::active_background)
            .field("icon", &GuiStyle::icon)
            .field("icon_rect", &GuiStyle::icon_rect)
            .field("icon_color", &GuiStyle::icon_color);
    }
};

struct GuiSkin {
    GuiStyle label = standard_label();
    GuiStyle button = standard_button();
    GuiStyle box = standard_box();
    std::vector<GuiStyle> custom_styles;

    /// Custom style `index`, or the label style when there is none of that number.
    const GuiStyle& custom(int index) const;

    static GuiStyle standard_label();
    static GuiStyle standard_button();
    static GuiStyle standard_box();

    static void reflect(Reflect<GuiSkin>& r) {
        r.field("label", &GuiSkin::label)
            .field("button", &GuiSkin::button)
            .field("box", &GuiSkin::box)
            .field("custom_styles", &GuiSkin::custom_styles);
    }
};

}  // namespace rl
