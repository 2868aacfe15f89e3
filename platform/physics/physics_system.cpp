/*
 * Carries poses between scene objects and the physics world, and turns the world's hits into
 * component hits. In a step, static and kinematic colliders send their transforms to the world,
 * the world advances, and dynamic bodies then move their objects. The synced_ fields of a collider
 * hold what the world was last told, so sync sends just the differences. The world keeps the
 * Collider pointer as owner and queries cast it back, so a collider must be removed before it is
 * destroyed.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigid_body.h"

namespace rl {

Object& PhysicsHit::object() const { return collider->object(); }

namespace {
PhysicsSettings settings_for(const Engine& engine) {
    PhysicsSettings settings;
    // Without a data folder, mesh_cache_dir keeps its default.
    if (!engine.settings().data_dir.empty()) settings.mesh_cache_dir = engine.settings().data_dir / "collision";
    return settings;
}
}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(settings_for(engine)) {}

void PhysicsSystem::add(Collider& collider) {
    const Transform& t = collider.transform();
    // Records what add_collider is about to receive, so the next sync finds no difference to send.
    collider.synced_version_ = t.version();
    collider.synced_pose_ = {t.position(), t.rotation()};
    collider.synced_scale_ = t.lossy_scale();
    collider.synced_layer_ = collider.object().layer();
    collider.synced_shape_ = collider.shape_key();
    collider.id_ = world_.add_collider(collider.shape(), collider.synced_pose_.position, collider.synced_pose_.rotation,
                                       collider.synced_scale_, collider.synced_layer_, &collider, collider.object().path());
    // A refused collider stays out of colliders_, so the step never syncs it.
    if (collider.id_ == kNoCollider) return;  // the world logged why
    if (collider.is_trigger) world_.set_trigger(collider.id_, true);
    colliders_.push_back(&collider);
    split_stale_ = true;
    // Applied last, when the collider has its id and its place in the list.
    if (const RigidBody* body = collider.object().get_component<RigidBody>()) body->apply_to(collider);
}

void PhysicsSystem::remove(Collider& collider) {
    world_.remove_collider(collider.id_);
    collider.id_ = kNoCollider;
    // Does nothing for a collider that was refused in add and so was never listed.
    std::erase(colliders_, &collider);
    split_stale_ = true;
}

void PhysicsSystem::sync(Collider& c) {
    const Transform& t = c.transform();
    // An unchanged version skips reading the world pose and scale. Shape and layer are compared
    // below in either case, as they are not part of the transform.
    if (t.version() != c.synced_version_) {
        c.synced_version_ = t.version();
        const Pose pose{t.position(), t.rotation()};
        // The version can change through scale alone; comparing the pose avoids placing the body
        // again for that.
        if (pose.position != c.synced_pose_.position || pose.rotation != c.synced_pose_.rotation) {
            world_.set_pose(c.id_, pose.position, pose.rotation);
            c.synced_pose_ = pose;
        }
        const Vec3 scale = t.lossy_scale();
        if (scale != c.synced_scale_) {
            world_.set_scale(c.id_, scale);
            c.synced_scale_ = scale;
        }
    }
    // Comparing keys first means a new shape description is made only when the collider's shape
    // fields differ.
    if (const Collider::ShapeKey key = c.shape_key(); key != c.synced_shape_) {
        c.synced_shape_ = key;
        world_.set_shape(c.id_, c.shape());
    }
    if (c.object().layer() != c.synced_layer_) {
        c.synced_layer_ = c.object().layer();
        world_.set_layer(c.id_, c.synced_layer_);
    }
}

void PhysicsSystem::split_by_kind() {
    // The flag covers colliders added or removed; the world's counter covers bodies that changed
    // kind without either.
    if (!split_stale_ && split_dynamic_changes_ == world_.dynamic_changes()) return;
    following_.clear();
    leading_.clear();
    for (Collider* c : colliders_) {
        (world_.body_kind(c->id_) == BodyKind::dynamic ? leading_ : following_).push_back(c);
    }
    split_stale_ = false;
    split_dynamic_changes_ = world_.dynamic_changes();
}

void PhysicsSystem::sync_transforms() {
    split_by_kind();
    // Dynamic colliders are left out, since sending their objects' poses here would make the
    // transform, not the simulation, lead. refresh can still send one on request.
    for (Collider* c : following_) sync(*c);
}

void PhysicsSystem::physics_step(float delta_time) {
    sync_transforms();
    // A zero or negative step has already synced, so queries see moved objects although nothing is
    // simulated.
    if (delta_time <= 0.0f) return;
    world_.step(delta_time);
    // Returns at once if nothing changed. Otherwise the lists are rebuilt, so the loop below
    // writes back the bodies that are dynamic after the step.
    split_by_kind();
    for (Collider* c : leading_) {
        if (const auto pose = world_.pose(c->id_)) {
            c->transform().set_position(pose->position);
            c->transform().set_rotation(pose->rotation);
            // Lets a later refresh see that the world already has this pose. The version is not
            // recorded, so sync still compares and sends the pose if the transform differs from
            // it.
            c->synced_pose_ = *pose;
        }
    }
}

std::optional<PhysicsHit> PhysicsSystem::to_hit(const std::optional<RaycastHit>& hit) const {
    // A hit with no owner has no component to report, so it counts as no hit.
    if (!hit || hit->owner == nullptr) return std::nullopt;
    return PhysicsHit{static_cast<Collider*>(hit->owner), hit->point, hit->normal, hit->distance};
}

std::optional<PhysicsHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float max_distance, int mask) {
    return to_hit(world_.raycast(origin, direction, max_distance, LayerMask::from_int(mask)));
}

std::vector<PhysicsHit> PhysicsSystem::raycast_all(Vec3 origin, Vec3 direction, float max_distance, int mask) {
    std::vector<PhysicsHit> hits;
    for (const RaycastHit& hit : world_.raycast_all(origin, direction, max_distance, LayerMask::from_int(mask))) {
        if (auto converted = to_hit(hit)) hits.push_back(*converted);
    }
    return hits;
}

std::optional<PhysicsHit> PhysicsSystem::sphere_cast(Vec3 origin, float radius, Vec3 direction, float max_distance,
                                                     int mask) {
    return to_hit(world_.sphere_cast(origin, radius, direction, max_distance, LayerMask::from_int(mask)));
}

std::vector<Collider*> PhysicsSystem::overlap_sphere(Vec3 center, float radius, int mask) {
    std::vector<Collider*> found;
    for (ColliderId id : world_.overlap_sphere(center, radius, LayerMask::from_int(mask))) {
        if (void* owner = world_.owner(id)) found.push_back(static_cast<Collider*>(owner));
    }
    return found;
}

PhysicsSystem& Physics::system() {
    Engine* engine = Engine::current();
    // Throws because an empty result would look like a ray that met nothing.
    if (engine == nullptr) throw std::logic_error("physics queried with no engine running");
    return engine->system<PhysicsSystem>();
}

std::optional<PhysicsHit> Physics::raycast(Vec3 o, Vec3 d, float max, int mask) { return system().raycast(o, d, max, mask); }
std::vector<PhysicsHit> Physics::raycast_all(Vec3 o, Vec3 d, float max, int mask) {
    return system().raycast_all(o, d, max, mask);
}
std::optional<PhysicsHit> Physics::sphere_cast(Vec3 o, float r, Vec3 d, float max, int mask) {
    return system().sphere_cast(o, r, d, max, mask);
}
std::vector<Collider*> Physics::overlap_sphere(Vec3 c, float r, int mask) { return system().overlap_sphere(c, r, mask); }

void Physics::ignore_collision(Collider& a, Collider& b, bool ignore) {
    // Uses the ids held at this moment. remove resets an id to kNoCollider, so both colliders
    // should be registered before the call.
    system().world().ignore_collision(a.id(), b.id(), ignore);
}

}  // namespace rl
