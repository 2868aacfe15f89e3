#pragma once
// Rectangles of the 2D overlay pass, in pixels with the origin at the bottom-left.
#include "platform/engine/math.h"
#include "platform/render/render_handles.h"

namespace rl {

/// A rectangle in pixels; (x, y) is its bottom-left corner.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// One coloured or textured rectangle of the overlay.
struct Quad2D {
    PixelRect rect;
    Vec4 color{1.0f};       ///< multiplies the texture; alpha blends
    TextureHandle texture;  ///< none: plain colour
    Vec2 uv_min{0.0f};      ///< texture coordinate at the bottom-left corner, (0, 0) = image bottom-left
    Vec2 uv_max{1.0f};      ///< at the top-right corner
};

/// One corner of an overlay triangle, for shapes rectangles cannot make (rotated, radial fills).
struct Vertex2D {
    Vec2 position;  ///< pixels, bottom-left origin
    Vec2 uv;        ///< (0, 0) = image bottom-left
    Vec4 color{1.0f};
};

}  // namespace rl
