/*
 * Filters Bullet's query results by layer mask and keeps what PhysicsWorld needs from them.
 * Candidates pass through mask_accepts first, then addSingleResult stores the reported hits in the
 * callback. For rays and sweeps the returned fraction tells the running test how far along the
 * segment hits still matter. Results stay in the callback, so a new query needs a new one.
 */
#include "platform/physics/query_callbacks.h"

namespace rl {

// Collider ids start at 1, so user index 0 is refused, as is a proxy without an object.
bool mask_accepts(LayerMask mask, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != nullptr && object->getUserIndex() != 0 && mask.contains(object->getUserIndex2());
}

btScalar MaskedRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) {
    const btCollisionObject* object = result.m_collisionObject;
    // A local normal is turned by the object's rotation alone, because a direction has no position
    // to shift.
    btVector3 normal = normal_in_world ? result.m_hitNormalLocal
                                       : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    const Hit hit{object, result.m_hitFraction, normal.safeNormalize()};
    m_collisionObject = object;
    if (!all_hits_) {
        // Bullet reports only hits nearer than the fraction we return; the test is a safeguard.
        if (!hits_.empty() && hits_.front().fraction <= hit.fraction) return m_closestHitFraction;
        hits_.assign(1, hit);
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
    hits_.push_back(hit);
    // The fraction is left as it was, so the ray is not shortened and farther colliders still get
    // reported.
    return m_closestHitFraction;
}

btScalar MaskedSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) {
    // Returning the old fraction keeps the search open: after an overlap at 0, a hit at 0.4 is
    // still taken.
    if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;
    object = result.m_hitCollisionObject;
    point = result.m_hitPointLocal;  // Bullet reports the sweep's hit point in world space
    const btVector3 n = normal_in_world ? result.m_hitNormalLocal
                                        : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    normal = n;
    normal.safeNormalize();
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

btScalar MaskedOverlapCallback::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                                const btCollisionObjectWrapper* b, int, int) {
    // The probe may be either side of the pair, so the other side is the collider found.
    const btCollisionObject* other = a->getCollisionObject() == probe_ ? b->getCollisionObject()
                                                                        : a->getCollisionObject();
    ids.push_back(static_cast<ColliderId>(other->getUserIndex()));
    return 0;
}

}  // namespace rl
