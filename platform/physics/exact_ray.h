#pragma once
// Private to platform/physics: ray casts that meet boxes, spheres and capsules in closed form.
// Bullet casts a ray against any convex shape by an iterative convex cast, which costs a few
// thousand instructions a shape and stops about a centimetre short of exact; the soldiers'
// sight and shots cross their bodies and the walls many times a frame.
#include <btBulletCollisionCommon.h>

#include <optional>

namespace rl {

/// Where a ray first enters a shape: the fraction of the way from its start to its end, and
/// the surface normal there in world space.
struct RayEntry {
    btScalar fraction;
    btVector3 normal;
};

/// True for the shapes `ray_entry` answers (unscaled boxes, spheres and capsules).
bool has_exact_ray_test(const btCollisionShape& shape);

/// Where the segment `from`..`to` enters the object's box, sphere or capsule; nothing when it misses
/// or starts inside (a solid is not hit from within, as with Bullet's own casts).
std::optional<RayEntry> ray_entry(const btCollisionObject& object, const btVector3& from, const btVector3& to);

/// As btCollisionWorld::rayTest over the world's `broadphase`, with those shapes met by
/// `ray_entry`.
void exact_ray_test(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result);

}  // namespace rl
