#pragma once
// The triangles one graphic draws, in its rect's own units until the canvas maps them to pixels.
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/quad_2d.h"
#include "platform/render/render_handles.h"

namespace rl {

struct UiBox;

struct UiMesh {
    TextureHandle texture;  ///< one texture per graphic; none: plain colour
    std::vector<Vertex2D> vertices;

    void clear() { vertices.clear(); texture = {}; }
    /// A rectangle with uvs at its bottom-left and top-right corners.
    void add_quad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Vec4 color);
    void add_triangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        vertices.insert(vertices.end(), {a, b, c});
    }
};

}  // namespace rl
