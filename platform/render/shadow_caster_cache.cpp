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
        // What has stopped (or just came into the sun's view) is drawn into the kept map over
        // what it holds: adding to a depth map needs no redraw.
        const auto moved = std::stable_partition(plan.moving.begin(), plan.moving.end(), stood_still);
        plan.kept.assign(plan.moving.begin(), moved);
        plan.moving.erase(plan.moving.begin(), moved);
        if (!plan.kept.empty()) {
            std::vector<ShadowCaster> joined;
            for (const std::size_t i : plan.kept) joined.push_back(casters[i]);
            std::sort(joined.begin(), joined.end(), before);
            std::vector<ShadowCaster> merged;
            merged.reserve(kept_.size() + joined.size());
            std::merge(kept_.begin(), kept_.end(), joined.begin(), joined.end(), std::back_inserter(merged), before);
            kept_ = std::move(merged);
        }
        last_frame_ = std::move(sorted);
        return plan;
    }
    // Keep what stood still since the last frame; what moved is drawn each frame until it stops.
    plan.redraw_kept = true;
    kept_.clear();
    std::set_intersection(sorted.begin(), sorted.end(), last_frame_.begin(), last_frame_.end(),
                          std::back_inserter(kept_), before);
    // Nothing to keep: no kept map, so nothing is ever drawn into one left uncleared.
    if (kept_.empty()) {
        kept_view_.reset();
    } else {
        kept_view_ = view_projection;
    }
    split(plan);
    last_frame_ = std::move(sorted);
    return plan;
}

}  // namespace rl
