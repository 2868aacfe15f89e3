/*
 * Finds where rays enter unscaled spheres, capsules and boxes by solving for the entry fraction,
 * and leaves other shapes to Bullet. exact_ray_test sends an ExactRayWalk through the broadphase;
 * for a candidate with an exact test, ray_entry moves the segment into the shape's frame, picks
 * the solver and turns the normal back to world space. Fractions survive the change of frame
 * because a rigid pose keeps proportions along the segment.
 */
#include "platform/physics/exact_ray.h"

#include <cmath>

namespace rl {
namespace {

/// The ray in the shape's own frame: p(t) = origin + t * delta, t from 0 to 1.
struct LocalRay {
    btVector3 origin;
    btVector3 delta;
};

/// The smaller root of |origin + t delta - centre|^2 = r^2, when the ray meets the sphere.
std::optional<btScalar> sphere_entry(const LocalRay& ray, const btVector3& centre, btScalar radius) {
    const btVector3 f = ray.origin - centre;
    const btScalar a = ray.delta.length2();
    // b is half the usual linear coefficient, which removes the factors 2 and 4 from the root
    // formula. From (-3,0,0) with delta (6,0,0) and radius 1 about the origin: a = 36, b = -18, c
    // = 8, disc = 36, so t = (18 - 6) / 36 = 1/3, the point x = -1.
    const btScalar b = f.dot(ray.delta);
    const btScalar c = f.length2() - radius * radius;
    const btScalar disc = b * b - a * c;
    // Written as !(a > 0) so that a zero-length ray and a NaN both leave before the division.
    if (!(a > 0) || disc < 0) return std::nullopt;
    return (-b - std::sqrt(disc)) / a;
}

/// The smaller root against the infinite cylinder round `axis`, kept only between the caps.
std::optional<btScalar> side_entry(const LocalRay& ray, int axis, btScalar half_height, btScalar radius) {
    btVector3 f = ray.origin;
    btVector3 d = ray.delta;
    // Dropping the axis component turns the cylinder into a circle in a plane; t is still a
    // fraction of the full ray.
    f[axis] = 0;
    d[axis] = 0;
    const btScalar a = d.length2();
    const btScalar b = f.dot(d);
    const btScalar c = f.length2() - radius * radius;
    const btScalar disc = b * b - a * c;
    // Here a is 0 for a ray parallel to the axis, which can enter a capsule only through an end
    // sphere.
    if (!(a > 0) || disc < 0) return std::nullopt;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (std::abs(ray.origin[axis] + t * ray.delta[axis]) > half_height) return std::nullopt;
    return t;
}

btVector3 capsule_point(int axis, btScalar along) {
    btVector3 p(0, 0, 0);
    p[axis] = along;
    return p;
}

/// The nearest point of the capsule's core segment to `p`.
btVector3 core_point(const btVector3& p, int axis, btScalar half_height) {
    // Clamps the coordinate along the axis: with half_height 1, 1.4 becomes 1 and 0.3 stays.
    return capsule_point(axis, std::fmax(-half_height, std::fmin(half_height, p[axis])));
}

std::optional<RayEntry> local_sphere_entry(const LocalRay& ray, const btSphereShape& sphere) {
    const btScalar r = sphere.getRadius();
    // A start on the surface counts as inside. Past this check c is positive, so both roots have
    // the same sign and a negative smaller root means the sphere lies behind the start.
    if (ray.origin.length2() <= r * r) return std::nullopt;
    const std::optional<btScalar> t = sphere_entry(ray, btVector3(0, 0, 0), r);
    if (!t || *t < 0 || *t > 1) return std::nullopt;
    return RayEntry{*t, (ray.origin + *t * ray.delta) / r};
}

std::optional<RayEntry> local_capsule_entry(const LocalRay& ray, const btCapsuleShape& capsule) {
    const int axis = capsule.getUpAxis();
    const btScalar h = capsule.getHalfHeight();
    const btScalar r = capsule.getRadius();
    if ((ray.origin - core_point(ray.origin, axis, h)).length2() <= r * r) return std::nullopt;
    // Outside every part of the capsule, its first entry is the first entry into any part.
    std::optional<btScalar> best = side_entry(ray, axis, h, r);
    for (const btScalar end : {-h, h}) {
        const std::optional<btScalar> t = sphere_entry(ray, capsule_point(axis, end), r);
        if (t && (!best || *t < *best)) best = t;
    }
    if (!best || *best < 0 || *best > 1) return std::nullopt;
    const btVector3 point = ray.origin + *best * ray.delta;
    // The hit lies r away from the nearest core point, so dividing by r gives a unit normal on the
    // side and on the round ends alike.
    return RayEntry{*best, (point - core_point(point, axis, h)) / r};
}

/// The slab test: the ray is inside the box between its latest entry and earliest exit.
std::optional<RayEntry> local_box_entry(const LocalRay& ray, const btBoxShape& box) {
    // Bullet stores a box's extents shrunk by its collision margin; this adds the margin back to
    // get the real faces.
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Starting from 0 and 1 clips the result to the segment: a box behind the start has an exit
    // below 0 and fails the test in the loop.
    btScalar enter = 0;
    btScalar leave = 1;
    int enter_axis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = ray.origin[axis];
        const btScalar d = ray.delta[axis];
        // A ray parallel to this pair of faces never crosses them: it misses if it runs outside
        // them, and otherwise they set no limit. Leaving here also avoids dividing by zero.
        if (d == 0) {
            if (std::abs(o) > half[axis]) return std::nullopt;
            continue;
        }
        // copysign picks the face met first for either direction. With o = -3, d = 6 and half
        // extent 1, near = (-1 + 3) / 6 = 1/3 and far = (1 + 3) / 6 = 2/3.
        const btScalar near = (std::copysign(half[axis], -d) - o) / d;
        const btScalar far = (std::copysign(half[axis], d) - o) / d;
        // The comparison is strict, so a start exactly on a face (near = 0) records no entry axis
        // here.
        if (near > enter) {
            enter = near;
            enter_axis = axis;
        }
        leave = std::fmin(leave, far);
        if (enter > leave) return std::nullopt;
    }
    if (enter_axis < 0) return std::nullopt;  // starts inside
    btVector3 normal(0, 0, 0);
    // The face entered looks back against the ray, so its normal has the opposite sign to the
    // delta on that axis.
    normal[enter_axis] = ray.delta[enter_axis] > 0 ? -1 : 1;
    return RayEntry{enter, normal};
}

bool unscaled(const btCollisionShape& shape) { return shape.getLocalScaling() == btVector3(1, 1, 1); }

/// The broadphase walk of btCollisionWorld::rayTest, handing each candidate to the exact test
/// or, for other shapes, to Bullet's own.
class ExactRayWalk : public btBroadphaseRayCallback {
public:
    ExactRayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), from_transform_(btQuaternion::getIdentity(), from),
          to_transform_(btQuaternion::getIdentity(), to), result_(result) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // Bullet's tree walk tests node boxes with these inverses and signs; the large value
            // stands for an infinite inverse on an axis the ray does not move along.
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // As direction has unit length, this is the length of the segment, which limits how far
        // the tree walk looks.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == 0) return false;  // nothing can come nearer
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (!has_exact_ray_test(*shape)) {
            btCollisionWorld::rayTestSingle(from_transform_, to_transform_, object, shape, object->getWorldTransform(),
                                            result_);
            return true;
        }
        const std::optional<RayEntry> entry = ray_entry(*object, from_, to_);
        // A callback that lowers m_closestHitFraction on a hit makes later candidates beat it, and
        // a tie keeps the earlier one. One that leaves it at 1 can collect several hits.
        if (entry && entry->fraction < result_.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult hit(object, nullptr, entry->normal, entry->fraction);
            // The true flag tells the callback that the normal is already in world space.
            result_.addSingleResult(hit, true);
        }
        return true;
    }

private:
    btVector3 from_;
    btVector3 to_;
    btTransform from_transform_;
    btTransform to_transform_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

bool has_exact_ray_test(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return (type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE) &&
           unscaled(shape);
}

std::optional<RayEntry> ray_entry(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!has_exact_ray_test(shape)) return std::nullopt;
    const btTransform& pose = object.getWorldTransform();
    const btVector3 local_from = pose.invXform(from);
    // Subtracting the two transformed ends cancels the pose's translation and leaves the rotated
    // direction at its full length.
    const LocalRay ray{local_from, pose.invXform(to) - local_from};
    std::optional<RayEntry> local;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: local = local_sphere_entry(ray, static_cast<const btSphereShape&>(shape)); break;
        case CAPSULE_SHAPE_PROXYTYPE: local = local_capsule_entry(ray, static_cast<const btCapsuleShape&>(shape)); break;
        // has_exact_ray_test has let through three shape types, so what remains here is a box.
        default: local = local_box_entry(ray, static_cast<const btBoxShape&>(shape)); break;
    }
    if (!local) return std::nullopt;
    // A normal is a direction, so it takes the rotation without the translation; normalizing
    // removes rounding drift.
    return RayEntry{local->fraction, (pose.getBasis() * local->normal).normalized()};
}

void exact_ray_test(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result) {
    ExactRayWalk walk(from, to, result);
    broadphase.rayTest(from, to, walk);
}

}  // namespace rl
