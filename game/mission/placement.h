#pragma once
// How the player and the first-level soldier are oriented at a start point: the three vector
// components of the point's rotation quaternion are taken as Euler angles in degrees, which
// leaves the object within about a degree of the world axes. Levels were laid out with this.
#include "platform/engine/transform.h"

namespace rl {

inline Quat start_point_orientation(const Transform& point) {
    const Quat q = point.rotation();
    return euler(Vec3(q.x, q.y, q.z));
}

}  // namespace rl
