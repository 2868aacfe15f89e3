#pragma once
// The shapes an image draws, in its rect's own units.
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace rl {

enum class FillMethod { horizontal, vertical, radial360 };

/// The part of a texture a shape shows.
struct UvBox {
    Vec2 min{0.0f};
    Vec2 max{1.0f};
    Vec2 at(Vec2 t) const { return min + (max - min) * t; }
};

/// The largest box of `aspect` (width / height) inside `box`, placed by `pivot`.
UiBox fit_aspect(const UiBox& box, float aspect, Vec2 pivot);
/// A 9-patch: the corners keep `border` (left, bottom, right, top, in units); the edges and the
/// middle stretch. Borders larger than the box shrink in proportion.
void add_sliced(UiMesh& mesh, const UiBox& box, const UvBox& uv, Vec4 border, Vec2 sprite_size, Vec4 color);
/// The part `amount` (0..1) of the box, from `origin`.
void add_filled(UiMesh& mesh, const UiBox& box, const UvBox& uv, FillMethod method, int origin, float amount,
                bool clockwise, Vec4 color);

}  // namespace rl
