/*
 * Builds the mesh of a picture from the sprite atlas: a plain quad, a bordered sprite cut into
 * slices, or a partly filled shape. The fields are public and may be set directly, so a copy of
 * them is kept at each build and compared later to find changes.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/ui/image_mesh.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_rect.h"

namespace rl::ui {
namespace {

// Unknown names fall back to horizontal, which is the default that the warning in build_mesh()
// speaks of.
FillMethod fill_method_named(const std::string& name) {
    if (name == "vertical") return FillMethod::vertical;
    if (name == "radial360") return FillMethod::radial360;
    return FillMethod::horizontal;
}

}  // namespace

void Image::set_sprite(std::string name) {
    sprite = std::move(name);
    mark_dirty();
}

// Keeps the amount within 0 to 1, so 1.3 becomes 1; a direct write to the field is not clamped.
void Image::set_fill_amount(float amount) {
    fill_amount = std::clamp(amount, 0.0f, 1.0f);
    mark_dirty();
}

Image::Built Image::current() const {
    return {sprite, image_type, fill_method, fill_origin, fill_amount, fill_clockwise, preserve_aspect};
}

// A field that shapes the mesh must be compared here and copied in current(), or changing it would
// not redraw the image.
bool Image::content_changed() const {
    // Runs for every image each drawn frame: compare in place, copy nothing.
    return Graphic::content_changed() || fill_amount != built_.fill_amount || fill_origin != built_.fill_origin ||
           fill_clockwise != built_.fill_clockwise || preserve_aspect != built_.preserve_aspect ||
           sprite != built_.sprite || image_type != built_.image_type || fill_method != built_.fill_method;
}

void Image::content_built() {
    Graphic::content_built();
    built_ = current();
}

void Image::build_mesh(UiMesh& mesh, const UiBox& rect, UiPainter& painter) {
    const SpriteAtlas& atlas = painter.atlas();
    const Sprite* shown = atlas.find(sprite.empty() ? std::string_view("white") : std::string_view(sprite));
    if (!shown && !sprite.empty()) {
        warn_once("no sprite '" + sprite + "' in the sprite atlas; it is drawn as a plain colour");
    }
    check_choice("image_type", image_type, {"simple", "sliced", "filled"});
    if (image_type == "filled") check_choice("fill_method", fill_method, {"horizontal", "vertical", "radial360"});
    UvBox uv;
    Vec2 sprite_size{0.0f};
    if (shown) {
        mesh.texture = painter.atlas_texture();
        uv = {shown->uv_min, shown->uv_max};
        sprite_size = shown->size();
        // All corners get the middle of the sprite, so no edge blends in: a range of 0.25 to 0.5
        // becomes 0.375 throughout.
        if (sprite.empty()) uv.min = uv.max = (shown->uv_min + shown->uv_max) * 0.5f;  // plain colour
    }
    // Also keeps the aspect division below from running on the zero size of a sprite that was not
    // found.
    const bool real_sprite = shown && !sprite.empty();
    // A sliced image fills its whole rect, so preserve_aspect has no effect on it. A sprite
    // without borders goes on as a plain quad.
    if (image_type == "sliced" && real_sprite && shown->sliced()) {
        add_sliced(mesh, rect, uv, shown->border, sprite_size, color);
        return;
    }
    const UiRect* r = this->rect();
    // A 128 by 64 sprite asks for a ratio of 2, and the pivot is passed on to place the fitted
    // box.
    const UiBox box = preserve_aspect && real_sprite
                          ? fit_aspect(rect, sprite_size.x / sprite_size.y, r ? r->pivot : Vec2(0.5f))
                          : rect;
    if (image_type == "filled") {
        add_filled(mesh, box, uv, fill_method_named(fill_method), fill_origin, fill_amount, fill_clockwise, color);
    } else {
        mesh.add_quad(box.min, box.max(), uv.min, uv.max, color);
    }
}

void Image::reflect(Reflect<Image>& r) {
    reflect_graphic(r);
    r.field("sprite", &Image::sprite)
        .field("image_type", &Image::image_type)
        .field("fill_method", &Image::fill_method)
        .field("fill_origin", &Image::fill_origin)
        .field("fill_amount", &Image::fill_amount)
        .field("fill_clockwise", &Image::fill_clockwise)
        .field("preserve_aspect", &Image::preserve_aspect)
        .method("set_sprite", &Image::set_sprite)
        .method("set_fill_amount", &Image::set_fill_amount);
}

}  // namespace rl::ui
