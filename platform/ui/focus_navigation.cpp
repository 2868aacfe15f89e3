#include "platform/ui/focus_navigation.h"

namespace rl {
namespace {
Vec2 centre(const PixelRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
}  // namespace

Vec2 focus_vector(FocusDirection direction) {
    switch (direction) {
        case FocusDirection::left: return {-1.0f, 0.0f};
        case FocusDirection::right: return {1.0f, 0.0f};
        case FocusDirection::up: return {0.0f, 1.0f};
        case FocusDirection::down: return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

int nearest_in_direction(std::span<const PixelRect> rects, int from, FocusDirection direction) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const Vec2 dir = focus_vector(direction);
    const PixelRect& own = rects[static_cast<std::size_t>(from)];
    // Measured from the middle of the edge that faces the direction, so a neighbour beside
    // the focused one is never taken for one above it.
    const Vec2 edge = centre(own) + dir * Vec2(own.width, own.height) * 0.5f;
    int best = -1;
    float best_score = 0.0f;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const Vec2 to = centre(rects[static_cast<std::size_t>(i)]) - edge;
        const float ahead = glm::dot(dir, to);
        if (ahead <= 0.0f) continue;
        // Ahead distance over squared distance: near and in line wins over far or off to a side.
        const float score = ahead / glm::dot(to, to);
        if (score > best_score) best_score = score, best = i;
    }
    return best;
}

int next_in_order(int count, int from, bool backwards) {
    if (count <= 0) return -1;
    if (from < 0 || from >= count) return backwards ? count - 1 : 0;
    return backwards ? (from + count - 1) % count : (from + 1) % count;
}

}  // namespace rl
