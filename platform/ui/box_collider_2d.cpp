/*
 * Measures how far apart two colliders are by reducing each to a centre and a half size. The
 * comparison knows nothing of units, so both boxes must be in the same space, pixels or world.
 * Boxes that just touch give 0, which does not count as overlapped.
 */
#include "platform/ui/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace rl {

BoxCollider2D::Box BoxCollider2D::world_box() const {
    if (const UiRect* rect = get_component<UiRect>()) {
        const Affine2D map = rect->to_canvas();
        const Canvas* canvas = rect->canvas();
        const float scale = canvas ? canvas->scale_factor() : 1.0f;
        // The pivot is the origin of the rect's own units.
        const Vec2 centre = map.apply(offset) * scale;
        // The lengths of map.x and map.y carry the scale without the direction, so a turned rect
        // is still measured as an upright box.
        const Vec2 half = 0.5f * scale * Vec2(std::abs(size.x) * glm::length(map.x), std::abs(size.y) * glm::length(map.y));
        return {centre, half};
    }
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossy_scale();
    return {Vec2(p.x, p.y) + offset * Vec2(s.x, s.y), 0.5f * glm::abs(size * Vec2(s.x, s.y))};
}

float box_distance_2d(const BoxCollider2D::Box& a, const BoxCollider2D::Box& b) {
    // For half sizes of 1, centres 5 apart in x alone give 3, -2 and the result 3; 1.5 apart gives
    // -0.5, -2 and the result -0.5.
    const Vec2 gap = glm::abs(a.centre - b.centre) - (a.half + b.half);
    if (gap.x > 0.0f && gap.y > 0.0f) return glm::length(gap);
    // Apart on one axis: that gap. Overlapping on both: the shallower depth, negative.
    return std::max(gap.x, gap.y);
}

ColliderDistance2D collider_distance_2d(const BoxCollider2D* a, const BoxCollider2D* b) {
    if (a == nullptr || b == nullptr || !a->is_active_and_enabled() || !b->is_active_and_enabled()) return {};
    const float d = box_distance_2d(a->world_box(), b->world_box());
    return {d, d < 0.0f, true};
}

}  // namespace rl
