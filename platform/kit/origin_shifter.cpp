/*
 * Late in the frame, measures its object's horizontal distance from the origin and, past the
 * threshold, shifts the active scene back by that offset.
 */
#include "platform/kit/origin_shifter.h"

#include "platform/engine/engine.h"

namespace rl {

void OriginShifter::on_late_update() {
    const Vec3 p = transform().position();
    if (p.x * p.x + p.z * p.z > threshold * threshold) recentre();
}

void OriginShifter::recentre() {
    const Vec3 p = transform().position();
    const Vec3 shift(-p.x, 0.0f, -p.z);
    // Children follow their roots, so moving them too would shift them twice.
    for (const auto& root : engine().scenes().active_scene().roots()) {
        root->transform().set_position(root->transform().position() + shift);
    }
    total_shift += shift;
    last_shift_time = static_cast<float>(time().time());
}

}  // namespace rl
