#pragma once
// Which of the sun's shadow casters can stay in a kept depth map and which are drawn every frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace rl {

/// One copy of a mesh drawn into the shadow map.
struct ShadowCaster {
    std::uint32_t mesh = 0;
    Mat4 model{1.0f};
};

/// Houses, walls and trees stand still, so their depth is drawn once into a kept map and reused
/// for as long as the sun's view stays put; only what moved since the last frame (soldiers) is
/// drawn again each frame, over a copy of it. A caster counts as standing still once it is drawn
/// with exactly the same mesh and matrix in two frames running; it then joins the kept map, drawn
/// over what that holds, which is cleared and drawn again only when the view moves or a kept
/// caster goes.
class ShadowCasterCache {
public:
    struct Plan {
        bool redraw_kept = false;         ///< the kept map is cleared and drawn again, from `kept`
        std::vector<std::size_t> kept;    ///< this frame's casters drawn into the kept map
        std::vector<std::size_t> moving;  ///< this frame's casters it does not hold
    };

    /// Splits this frame's casters, seen through the sun's `view_projection`.
    Plan plan(std::span<const ShadowCaster> casters, const Mat4& view_projection);
    /// The kept map's contents are lost (its texture was made anew).
    void forget() { kept_view_.reset(); kept_.clear(); }
    /// Whether the kept map holds anything.
    bool holds_casters() const { return kept_view_ && !kept_.empty(); }

private:
    std::optional<Mat4> kept_view_;         ///< the view the kept map was drawn from
    std::vector<ShadowCaster> kept_;        ///< sorted, what it holds
    std::vector<ShadowCaster> last_frame_;  ///< sorted, the last frame's casters
};

}  // namespace rl
