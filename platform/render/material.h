#pragma once
// How a mesh's surface is coloured.
#include <optional>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/render_handles.h"

namespace rl {

/// Surface colour = vertex colour × color × tint_color × texture, then sun and ambient when lit,
/// then fog. An alpha below 1 blends the surface over what is behind it. A normal map tilts the
/// lit surface texel by texel, so joints and grain catch the sun like the relief they stand for.
struct Material {
    static constexpr std::string_view kColorProperty = "_Color";
    static constexpr std::string_view kTintColorProperty = "_TintColor";

    Vec4 color{1.0f};
    Vec4 tint_color{1.0f};  ///< the "_TintColor" property
    TextureHandle texture;  ///< none: plain white
    /// Tangent-space normals laid over the texture's uvs (red: along u, green: along v, blue: out
    /// of the surface); none: the surface is flat.
    TextureHandle normal_map;
    /// Metres one repeat of the texture covers, laid over each face of the shape as it stands
    /// scaled (a box stretched into a wall tiles instead of stretching); 0: the mesh's own uvs.
    float texture_scale = 0.0f;
    bool lit = true;        ///< false: the colour as it is, no sun or ambient
    bool casts_shadows = true;  ///< lit opaque surfaces throw a shadow unless this is off

    /// Sets a colour property by its name ("_Color", "_TintColor"); false for other names.
    bool set_color(std::string_view property, Vec4 value);
    /// A colour property by its name, or nothing for other names.
    std::optional<Vec4> get_color(std::string_view property) const;
    /// The colour the shader multiplies in (color × tint_color).
    Vec4 combined_color() const { return color * tint_color; }
};

}  // namespace rl
