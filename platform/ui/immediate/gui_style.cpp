/*
 * Supplies the standard styles a skin starts with and looks up its custom ones by number.
 */
#include "platform/ui/immediate/gui_style.h"

namespace rl {

const GuiStyle& GuiSkin::custom(int index) const {
    // Negative numbers are ruled out before the cast to size_t, which would turn them into huge
    // indices.
    if (index < 0 || index >= static_cast<int>(custom_styles.size())) return label;
    // The reference points into the vector, so adding styles can invalidate it.
    return custom_styles[static_cast<std::size_t>(index)];
}

GuiStyle GuiSkin::standard_label() {
    GuiStyle style;
    style.name = "label";
    style.word_wrap = true;
    return style;
}

GuiStyle GuiSkin::standard_button() {
    GuiStyle style;
    style.name = "button";
    style.font = "bold";
    style.alignment = "middle_center";
    style.padding = 6.0f;
    style.background = "button";
    style.active_background = "button_pressed";
    return style;
}

GuiStyle GuiSkin::standard_box() {
    GuiStyle style;
    style.name = "box";
    style.alignment = "upper_center";
    style.padding = 8.0f;
    style.background = "panel_dark";
    return style;
}

}  // namespace rl
