/*
 * Replaces the normal view with a drawn scope picture while the player's scope is zoomed. Each
 * late update, refresh() compares zoomed() with shown_ and calls show() only when they differ;
 * while zoomed it also lets fit_picture() redraw the lens if the area's proportions have changed.
 * draw_lens() works from its arguments alone and varies only the opacity of black pixels.
 */
#include "game/mission/scope_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_rect.h"

namespace rl {
namespace {

float smooth(float edge0, float edge1, float x) {
    // Eases from 0 at edge0 to 1 at edge1: halfway gives 0.5, a quarter of the way about 0.16. The
    // edges must differ, as their gap is the divisor.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Darkness 0..1 of the reticle at (x, y), in lens radii from the centre: thin cross hairs,
/// and heavy posts from the left, the right and below that stop short of the centre.
float reticle(float x, float y, float pixel) {
    const float ax = std::abs(x), ay = std::abs(y);
    // Widths are set in pixels, so the lines stay equally thin at any picture size. With an even
    // height the two middle rows lie 0.5 pixel off centre, within 0.6, so the hair is two pixels
    // thick.
    const float thin = 0.6f * pixel, post = 2.6f * pixel;
    const bool hair = (ay <= thin || ax <= thin) && std::max(ax, ay) < 0.75f;
    const bool side_post = ay <= post && ax >= 0.3f;
    // y grows upwards here, so negative values lie below the centre.
    const bool bottom_post = ax <= post * 1.4f && y <= -0.3f;
    return hair || side_post || bottom_post ? 1.0f : 0.0f;
}

}  // namespace

rl::Image ScopeOverlay::draw_lens(int width, int height, float lens_radius) {
    rl::Image picture(width, height, Rgba8{0, 0, 0, 255});
    // Measured against the height alone, which keeps the lens round whatever the width.
    const float radius = lens_radius * static_cast<float>(height);
    const float pixel = 1.0f / radius;  // one pixel in lens radii
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const float x = (static_cast<float>(col) + 0.5f - 0.5f * static_cast<float>(width)) / radius;
            const float y = (0.5f * static_cast<float>(height) - static_cast<float>(row) - 0.5f) / radius;
            const float d = std::sqrt(x * x + y * y);
            // Black outside the lens, a soft shadow at its rim, then the reticle.
            float dark = std::max(smooth(1.0f - 1.5f * pixel, 1.0f + 1.5f * pixel, d), 0.45f * smooth(0.8f, 1.0f, d));
            // Taking the larger value instead of the sum keeps dark within 0..1, so it fits a
            // byte: 0.92 becomes 235.
            dark = std::max(dark, reticle(x, y, pixel) * 0.92f);
            picture.set(col, row, Rgba8{0, 0, 0, static_cast<std::uint8_t>(std::lround(dark * 255.0f))});
        }
    }
    return picture;
}

void ScopeOverlay::on_start() {
    if (!scope.was_set()) {
        if (const Object* player = engine().find_with_tag("Player")) scope = player->get_component<ScopeAim>();
    }
    // show() runs only on a change, so the flag and the picture have to start out in agreement.
    shown_ = false;
    if (RawImage* picture = vignette.get()) picture->object().set_active(false);
}

void ScopeOverlay::on_late_update() { refresh(); }

void ScopeOverlay::refresh() {
    const ScopeAim* aim = scope.get();
    const bool zoomed = aim != nullptr && aim->zoomed();
    if (zoomed != shown_) show(zoomed);
    if (shown_) fit_picture();
}

void ScopeOverlay::show(bool zoomed) {
    shown_ = zoomed;
    if (RawImage* picture = vignette.get()) picture->object().set_active(zoomed);
    for (const Ref<Object>& o : hide_while_zoomed) {
        if (Object* hidden = o.get()) hidden->set_active(!zoomed);
    }
    if (const Object* hands = view_model.get()) {
        // Switches off the renderers, not the object, so the view model itself stays active.
        for (MeshRenderer* r : hands->get_components_in_children<MeshRenderer>(true)) r->set_enabled(!zoomed);
    }
}

void ScopeOverlay::fit_picture() {
    RawImage* picture = vignette.get();
    const UiRect* area = picture != nullptr ? picture->get_component<UiRect>() : nullptr;
    if (area == nullptr) return;
    const Vec2 size = area->rect().size;
    // An area without size has no usable aspect, and a zero height would be a divisor below.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float aspect = size.x / size.y;
    // Drawing visits every pixel, so it is repeated only when the proportions change.
    if (std::abs(aspect - drawn_aspect_) < 1e-3f) return;
    drawn_aspect_ = aspect;
    // At least 16 rows, even for a zero or negative setting. A height of 512 at 16:9 gives a width
    // of 910.
    const int height = std::max(picture_height, 16);
    picture->set_image(draw_lens(static_cast<int>(std::lround(static_cast<float>(height) * aspect)), height, lens_radius));
}

void ScopeOverlay::reflect(Reflect<ScopeOverlay>& r) {
    r.field("scope", &ScopeOverlay::scope)
        .field("vignette", &ScopeOverlay::vignette)
        .field("hide_while_zoomed", &ScopeOverlay::hide_while_zoomed)
        .field("view_model", &ScopeOverlay::view_model)
        .field("lens_radius", &ScopeOverlay::lens_radius)
        .field("picture_height", &ScopeOverlay::picture_height);
}

}  // namespace rl
