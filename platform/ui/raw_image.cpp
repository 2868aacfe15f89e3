/*
 * Draws one quad, textured from the run-time picture if that has pixels, else from the asset file,
 * else in plain colour. Each new picture raises a version number. The content check compares that
 * number, the asset name and the uv rect with those noted at the last build, so direct writes to
 * the public fields are noticed too.
 */
#include "platform/ui/raw_image.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_rect.h"

namespace rl {

void RawImage::set_image(rl::Image pixels) {
    picture_ = std::make_shared<const rl::Image>(std::move(pixels));
    ++picture_version_;
    mark_dirty();
}

void RawImage::set_image(std::shared_ptr<const rl::Image> picture) {
    // Compares pointers, not pixels: handing over the same shared picture again costs no rebuild.
    if (picture == picture_) return;
    picture_ = std::move(picture);
    ++picture_version_;
    mark_dirty();
}

void RawImage::set_uv_rect(Vec4 rect) {
    uv_rect = rect;
    mark_dirty();
}

bool RawImage::content_changed() const {
    return Graphic::content_changed() || picture_version_ != built_version_ || texture.name() != built_texture_ ||
           uv_rect != built_uv_;
}

void RawImage::content_built() {
    Graphic::content_built();
    built_version_ = picture_version_;
    built_texture_ = texture.name();
    built_uv_ = uv_rect;
}

void RawImage::build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) {
    if (picture_ && !picture_->empty()) {
        mesh.texture = painter.owned_texture(this, *picture_, picture_version_);
    } else if (!texture.empty()) {
        mesh.texture = painter.texture(texture.file());
    }
    const Vec2 uv_min{uv_rect.x, uv_rect.y};
    // uv_rect holds a size, not a far corner: (0.5, 0, 0.5, 1) gives the corners (0.5, 0) and (1,
    // 1), the right half.
    mesh.add_quad(rect.min, rect.max(), uv_min, uv_min + Vec2(uv_rect.z, uv_rect.w), color);
}

void RawImage::on_destroy() {
    if (Engine* e = object().engine()) e->system<UiSystem>().release_texture_of(this);
}

void RawImage::reflect(Reflect<RawImage>& r) {
    reflect_graphic(r);
    r.field("texture", &RawImage::texture).field("uv_rect", &RawImage::uv_rect);
}

}  // namespace rl
