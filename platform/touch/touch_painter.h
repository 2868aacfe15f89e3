#pragma once
// Draws the touch controls in the renderer's 2D overlay: translucent discs, rectangles and
// short labels. The round texture and the font are made on the first frame that needs them.
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/quad_2d.h"
#include "platform/render/render_handles.h"

namespace rl {

class Renderer;

class TouchPainter {
public:
    /// Draws through `renderer` from now on; a different renderer than before starts afresh.
    void use(Renderer& renderer);
    /// Forgets what was uploaded (the renderer that held it was replaced or is gone).
    void forget();

    /// A filled circle, centre and radius in pixels (bottom-left origin).
    void disc(Vec2 centre, float radius, Vec4 color);
    void rectangle(const PixelRect& rect, Vec4 color);
    /// Text centred in `rect`, its size a share of the rectangle's height.
    void label(std::string_view text, const PixelRect& rect, Vec4 color);

private:
    Renderer* renderer_ = nullptr;
    TextureHandle disc_texture_;
    FontHandle font_;
    bool font_failed_ = false;  // tried once; labels are left out
};

}  // namespace rl
