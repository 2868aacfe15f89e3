// Ray casts, sphere casts and overlaps of PhysicsWorld.
#include <algorithm>
#include <cmath>

#include "platform/physics/exact_ray.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/query_callbacks.h"

namespace rl {
namespace {

// True only when all three components are neither NaN nor infinite.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A cast made finite: Bullet needs an end point, and an end far past the world would cost
/// precision in the hit fraction, so a ray stops where nothing lies beyond.
struct Segment {
    Vec3 origin;
    Vec3 direction;  // unit
    float length;
    btVector3 from() const { return to_bt(origin); }
    btVector3 to() const { return to_bt(origin + direction * length); }
};

/// The cast as given, or nothing when it is degenerate; its length may still be infinite.
std::optional<Segment> segment(Vec3 origin, Vec3 direction, float max_distance) {
    // The distance test lets infinity through, and the callers cut it down before they need an end
    // point. Zero and negative distances give no cast.
    if (!finite(origin) || !finite(direction) || std::isnan(max_distance) || !(max_distance > 0.0f)) {
        return std::nullopt;
    }
    const float len = length(direction);
    // A direction too short to point anywhere is refused before the division. Finite components
    // can still overflow when squared, for example at 1e30, and dividing by an infinite length
    // would leave a zero direction.
    if (!(len > 1e-12f) || !std::isfinite(len)) return std::nullopt;
    return Segment{origin, direction / len, max_distance};
}

// Needs the finite length that the tested segment had, because the fraction is a share of it: with
// length 20 and fraction 0.25 the hit lies 5 from the origin.
RaycastHit make_hit(const btCollisionObject& object, const Segment& ray, btScalar fraction, btVector3 normal) {
    RaycastHit hit;
    hit.collider = static_cast<ColliderId>(object.getUserIndex());
    hit.owner = object.getUserPointer();
    hit.distance = fraction * ray.length;
    hit.point = ray.origin + ray.direction * hit.distance;
    hit.normal = to_vec3(normal);
    return hit;
}

// Equal distances fall back to the smaller id, so the order of the result does not depend on the
// order in which hits were reported.
bool nearer(const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                LayerMask mask) const {
    std::optional<Segment> ray = segment(origin, direction, max_distance);
    if (!ray) return std::nullopt;
    // Must come before to(), since an infinite length has no end point. With an unlimited distance
    // and a reach of 80 the segment is 80 long, and hit fractions are shares of 80.
    ray->length = std::min(ray->length, impl_->reach_from(ray->from()));
    MaskedRayCallback callback(mask, false);
    exact_ray_test(impl_->broadphase, ray->from(), ray->to(), callback);
    if (callback.hits().empty()) return std::nullopt;
    const MaskedRayCallback::Hit& nearest = callback.hits().front();
    return make_hit(*nearest.object, *ray, nearest.fraction, nearest.normal);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                  LayerMask mask) const {
    std::optional<Segment> ray = segment(origin, direction, max_distance);
    if (!ray) return {};
    ray->length = std::min(ray->length, impl_->reach_from(ray->from()));
    MaskedRayCallback callback(mask, true);
    exact_ray_test(impl_->broadphase, ray->from(), ray->to(), callback);
    std::vector<RaycastHit> hits;
    hits.reserve(callback.hits().size());
    for (const MaskedRayCallback::Hit& hit : callback.hits()) {
        hits.push_back(make_hit(*hit.object, *ray, hit.fraction, hit.normal));
    }
    // A mesh comes once per triangle crossed: keep where the ray first meets it.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
    });
    // std::unique drops adjacent repeats and keeps the first, hence the sort by id and then
    // distance. Collider 7 at 4, 3 at 6 and 7 at 2 sort to 3 at 6, 7 at 2, 7 at 4, and the last is
    // dropped.
    const auto repeats = std::unique(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider == b.collider;
    });
    hits.erase(repeats, hits.end());
    // The hits were in id order up to here; callers get them nearest first.
    std::sort(hits.begin(), hits.end(), nearer);
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::sphere_cast(Vec3 origin, float radius, Vec3 direction, float max_distance,
                                                    LayerMask mask) const {
    if (radius == 0.0f) return raycast(origin, direction, max_distance, mask);
    if (!(std::isfinite(radius) && radius > 0.0f)) return std::nullopt;
    std::optional<Segment> ray = segment(origin, direction, max_distance);
    if (!ray) return std::nullopt;
    // A shorter max_distance still wins: with reach 80, radius 0.5 and a limit of 10 the centre
    // travels at most 10.
    ray->length = std::min(ray->length, impl_->reach_from(ray->from()) + radius);
    btSphereShape probe(radius);
    const btTransform from(btQuaternion::getIdentity(), ray->from());
    const btTransform to(btQuaternion::getIdentity(), ray->to());
    MaskedSweepCallback callback(mask);
    impl_->world.convexSweepTest(&probe, from, to, callback);
    if (callback.object == nullptr) return std::nullopt;
    RaycastHit hit = make_hit(*callback.object, *ray, callback.m_closestHitFraction, callback.normal);
    // make_hit put the point on the path of the sphere's centre, so it is replaced by the contact
    // point. The distance stays that of the centre's travel.
    hit.point = to_vec3(callback.point);
    return hit;
}

std::vector<ColliderId> PhysicsWorld::overlap_sphere(Vec3 center, float radius, LayerMask mask) const {
    if (!finite(center) || !(std::isfinite(radius) && radius > 0.0f)) return {};
    btSphereShape shape(radius);
    // The probe lives on the stack for this one test and is not added to the world.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    MaskedOverlapCallback callback(mask, &probe);
    impl_->world.contactTest(&probe, callback);
    std::vector<ColliderId> ids = std::move(callback.ids);
    std::sort(ids.begin(), ids.end());
    // A collider can be reported more than once, and std::unique needs equal ids side by side. The
    // sort also makes the result ascend by id.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace rl
