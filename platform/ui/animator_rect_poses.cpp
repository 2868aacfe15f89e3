/*
 * Each update looks up the animator's current state and eases the rect towards the position at the
 * same index. A state that is not listed, or has no position, leaves the rect where it is.
 */
#include "platform/ui/animator_rect_poses.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"

namespace rl {

void AnimatorRectPoses::on_update() {
    Animator* animator = get_component<Animator>();
    UiRect* rect = get_component<UiRect>();
    if (animator == nullptr || rect == nullptr) return;
    const std::string& state = animator->controller().current_state_name();
    const auto found = std::find(states.begin(), states.end(), state);
    const auto index = static_cast<std::size_t>(found - states.begin());
    if (found == states.end() || index >= positions.size()) return;
    const Vec2 target = positions[index];
    const Vec2 now = rect->anchored_position;
    if (now == target) return;
    // Closes most of the gap each frame: about 99 % of it within `seconds`.
    const float dt = engine().time().unscaled_delta_time();
    // With seconds at 0.25 and a step of 0.05 the share is 1 - e^-0.92, about 0.60.
    const float share = seconds > 0.0f ? 1.0f - std::exp(-4.6f * dt / seconds) : 1.0f;
    // The last half unit is jumped, since easing alone would keep creeping closer.
    const Vec2 next = glm::length(target - now) < 0.5f ? target : now + (target - now) * share;
    rect->set_anchored_position(next);
}

}  // namespace rl
