// Colliders and rigid bodies as components of scene objects.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace rl {
namespace {

// Each test gets its own engine, and its objects are made in that engine's active scene. Most
// changes are followed by a frame before the next ray is cast.
class PhysicsComponents : public ::testing::Test {
protected:
    Engine engine;
    // Has to be declared after `engine`: members are initialised in order of declaration, and this
    // reference is taken from the engine.
    Scene& scene = engine.scenes().active_scene();

    // `size` holds full edge lengths, unlike the half extents that ShapeDesc::box takes: a wall of
    // depth 1 at z = 10 has its face at 9.5. The size is set after the component is added.
    Object& box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        Object& o = scene.create_object(name);
        o.set_layer(layer);
        o.transform().set_position(position);
        o.add_component<BoxCollider>().size = size;
        return o;
    }
};

TEST_F(PhysicsComponents, RayHitsTheObjectWhereItStandsNow) {
    Object& wall = box("Wall", {0, 1, 10}, {4, 2, 1});
    engine.frame();
    auto hit = Physics::raycast({0, 1, 0}, kForward, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &wall);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

    wall.transform().set_position({0, 1, 20});
    engine.frame();
    hit = Physics::raycast({0, 1, 0}, kForward, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
}

TEST_F(PhysicsComponents, AColliderBelowAMovedParentFollowsIt) {
    Object& cart = scene.create_object("Cart");
    cart.transform().set_position({0, 0, 10});
    Object& wall = box("Wall", {0, 1, 10}, {4, 2, 1});
    // Parenting keeps the wall where it stands in the world, level with the cart at z = 10. When
    // the cart goes to 30 the wall does too, and its face is at 29.5.
    wall.set_parent(&cart);
    engine.frame();
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, kForward, 100.0f));

    cart.transform().set_position({0, 0, 30});
    engine.frame();
    const auto hit = Physics::raycast({0, 1, 0}, kForward, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &wall);
    EXPECT_NEAR(hit->distance, 29.5f, 1e-3f);
}

TEST_F(PhysicsComponents, ShapeFieldsSetAfterAddingReachTheWorldKeepingTheId) {
    Object& wall = box("Wall", {0, 1, 10}, {1, 1, 1});
    engine.frame();
    const ColliderId id = wall.get_component<Collider>()->id();
    // At width 1 the wall ends at x = 0.5, so a ray at x = 3 misses. At width 8 it reaches x = 4
    // and the same ray hits. The id must survive the change of shape, since others may hold it.
    EXPECT_FALSE(Physics::raycast({3, 1, 0}, kForward, 100.0f));
    wall.get_component<BoxCollider>()->size = {8, 2, 1};
    engine.frame();
    EXPECT_TRUE(Physics::raycast({3, 1, 0}, kForward, 100.0f));
    EXPECT_EQ(wall.get_component<Collider>()->id(), id);
}

TEST_F(PhysicsComponents, MaskAndDeactivationHideColliders) {
    Object& wall = box("Wall", {0, 1, 10}, {4, 2, 1}, 8);
    engine.frame();
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, kForward, 100.0f, -257));
    EXPECT_TRUE(Physics::raycast({0, 1, 0}, kForward, 100.0f, -1));
    // No frame is run before the next ray, so switching the object off must hide its collider at
    // once. For the destroyed object the collider list is checked after a frame.
    wall.set_active(false);
    EXPECT_FALSE(Physics::raycast({0, 1, 0}, kForward, 100.0f, -1));
    engine.destroy(wall);
    engine.frame();
    EXPECT_TRUE(Physics::system().colliders().empty());
}

TEST_F(PhysicsComponents, RigidBodyFallsOntoTheFloorAndIgnoredPairsPassThrough) {
    // The floor is 1 thick and centred at -0.5, so its top is y = 0 and a unit crate comes to rest
    // with its centre at 0.5.
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Object& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    crate.add_component<RigidBody>();
    // At x = 5 the ghost is still above the floor, which reaches x = 10. Only the ignored pair
    // lets it fall through.
    Object& ghost = box("Ghost", {5, 3, 0}, {1, 1, 1});
    ghost.add_component<RigidBody>();
    engine.frame();
    Physics::ignore_collision(*ghost.get_component<Collider>(), *scene.find("Floor")->get_component<Collider>());
    engine.run_frames(180);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
}

TEST_F(PhysicsComponents, ABodyTurnedKinematicFollowsItsObjectAndFallsAgainWhenDynamic) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Object& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    auto& body = crate.add_component<RigidBody>();
    engine.run_frames(30);
    EXPECT_LT(crate.transform().position().y, 2.5f) << "a dynamic body moves its object";

    // Switched before the object is moved: from here on the object's transform leads and the body
    // follows, the reverse of the dynamic case above.
    body.set_kinematic(true);
    crate.transform().set_position({5, 3, 0});
    engine.run_frames(30);
    EXPECT_NEAR(crate.transform().position().y, 3.0f, 1e-4f) << "a kinematic body stays where its object is put";
    const auto hit = Physics::raycast({5, 10, 0}, -kUp, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &crate);
    // The crate's top is at 3.5, which is 6.5 below the ray's start at y = 10. This shows that the
    // collider went along to x = 5, not just the transform.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);

    body.set_kinematic(false);
    engine.run_frames(180);
    // The fall starts from the place where the object was put while kinematic, so x stays at 5 and
    // does not jump back to 0.
    EXPECT_NEAR(crate.transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "dynamic again, it falls onto the floor";
}

}  // namespace
}  // namespace rl
