#include "platform/render/view_frustum.h"

namespace rl {

ViewFrustum::ViewFrustum(const Mat4& m) {
    // Each plane is the fourth row plus or minus one of the others (Gribb and Hartmann).
    const glm::mat4 t = glm::transpose(m);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool ViewFrustum::intersects_sphere(Vec3 center, float radius) const {
    for (const Vec4& p : planes_) {
        if (dot(Vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace rl
