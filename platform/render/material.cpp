/*
 * Maps property names to the material's two colour fields for setting and getting; names must
 * match exactly, and an unknown one changes nothing.
 */
#include "platform/render/material.h"

namespace rl {

bool Material::set_color(std::string_view property, Vec4 value) {
    if (property == kColorProperty) {
        color = value;
    } else if (property == kTintColorProperty) {
        tint_color = value;
    } else {
        return false;
    }
    return true;
}

std::optional<Vec4> Material::get_color(std::string_view property) const {
    if (property == kColorProperty) return color;
    if (property == kTintColorProperty) return tint_color;
    return std::nullopt;
}

}  // namespace rl
