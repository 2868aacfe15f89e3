#include "platform/render/shadow_caster_cache.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace rl {
namespace {

// Any strict order serves; bitwise, so a caster counts as unmoved only when it is exactly so.
bool before(const ShadowCaster& a, const ShadowCaster& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return std::memcmp(&a.model, &b.model, sizeof(Mat4)) < 0;
}

bool same_view(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof(Mat4)) == 0; }

}  // namespace

ShadowCasterCache::Plan ShadowCasterCache::plan(std::span<const ShadowCaster> casters, const Mat4& view_projection) {
    std::vector<std::size_t> order(casters.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return before(casters[a], casters[b]); });
    std::vector<ShadowCaster> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(casters[i]);

    // Walks this frame's casters against the kept ones: each kept caster takes one match.
    const auto split = [&](Plan& plan) {
        std::size_t k = 0;
        for (std::size_t s = 0; s < sorted.size(); ++s) {
            while (k < kept_.size() && before(kept_[k], sorted[s])) ++k;
            if (k < kept_.size() && !before(sorted[s], kept_[k])) {
                ++k;
                if (plan.redraw_kept) plan.kept.push_back(order[s]);
            } else {
                plan.moving.push_back(order[s]);
            }
        }
    };
    const auto stood_still = [&](std::size_t i) {
        return std::binary_search(last_frame_.begin(), last_frame_.end(), casters[i], before);
    };
    Plan plan;
    if (kept_view_ && same_view(*kept_view_, view_projection) &&
        std::includes(sorted.begin(), sorted.end(), kept_.begin(), kept_.end(), before)) {
        split(plan);
        // Something that moved has stopped: worth drawing the kept map again to hold it too.
        if (std::none_of(plan.moving.begin(), plan.moving.end(), stood_still)) {
            last_frame_ = std::move(sorted);
            return plan;
        }
        plan = {};
    }
    // Keep what stood still since the last frame; what moved is drawn each frame until it stops.
    plan.redraw_kept = true;
    kept_.clear();
    std::set_intersection(sorted.begin(), sorted.end(), last_frame_.begin(), last_frame_.end(),
                          std::back_inserter(kept_), before);
    kept_view_ = view_projection;
    split(plan);
    last_frame_ = std::move(sorted);
    return plan;
}

}  // namespace rl
