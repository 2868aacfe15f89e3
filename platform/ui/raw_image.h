#pragma once
// RawImage: a whole texture (a PNG of the assets, or a picture made at run time such as a
// downloaded one) drawn in its rect, showing the part `uv_rect` of it.
#include <cstdint>
#include <memory>

#include "platform/engine/asset_ref.h"
#include "platform/render/image.h"
#include "platform/ui/graphic.h"

namespace rl {

class RawImage : public Graphic {
public:
    /// A PNG under the asset folder; none: plain colour (or the picture given by set_image).
    AssetRef texture;
    /// x, y, width, height of the part shown, in 0..1 of the texture (bottom-left origin).
    Vec4 uv_rect{0.0f, 0.0f, 1.0f, 1.0f};

    /// Shows a picture made at run time instead of `texture`.
    void set_image(rl::Image pixels);
    /// The same, sharing a picture that others show too (a downloaded icon); nullptr: none.
    void set_image(std::shared_ptr<const rl::Image> picture);
    /// The picture given to set_image, or nullptr.
    const rl::Image* image() const { return picture_.get(); }
    void set_uv_rect(Vec4 rect);

    void on_destroy() override;

    static void reflect(Reflect<RawImage>& r);

protected:
    void build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) override;
    bool content_changed() const override;
    void content_built() override;

private:
    std::shared_ptr<const rl::Image> picture_;
    std::uint64_t picture_version_ = 0;
    std::uint64_t built_version_ = 0;
    std::string built_texture_;
    Vec4 built_uv_{-1.0f};
};

}  // namespace rl
