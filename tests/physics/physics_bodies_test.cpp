// Rigid bodies in a stepped world: falling, resting, ignored pairs, constraints, contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "tests/physics/physics_test_scene.h"

namespace rl::test {
namespace {

constexpr float kRestTolerance = 0.05f;  // how far a resting cube may sink or float

using Bodies = PhysicsScene;

TEST_F(Bodies, DroppedCrateRestsOnTheFloor) {
    floor();
    const ColliderId crate_id = crate(Vec3(0.0f, 3.0f, 0.0f));
    run(3.0f);
    // The floor's top is at y = 0 and the crate is a 1 m cube, so its centre settles at 0.5.
    EXPECT_NEAR(position(crate_id).y, 0.5f, kRestTolerance);
    EXPECT_NEAR(length(world.velocity(crate_id)), 0.0f, 0.05f);
    EXPECT_EQ(world.body_kind(crate_id), BodyKind::dynamic);
}

TEST_F(Bodies, CrateFallsThroughAFloorItIgnoresButNotThroughAnother) {
    const ColliderId ignored_floor = box(Vec3(0.0f, -0.5f, 0.0f), Vec3(5.0f, 0.5f, 5.0f));
    const ColliderId lower_floor = box(Vec3(0.0f, -20.5f, 0.0f), Vec3(5.0f, 0.5f, 5.0f));
    const ColliderId crate_id = crate(Vec3(0.0f, 3.0f, 0.0f));
    ASSERT_TRUE(world.ignore_collision(crate_id, ignored_floor));
    // The pair is asked for in the opposite order from the one it was set in: ignoring has no
    // direction.
    EXPECT_TRUE(world.collision_ignored(ignored_floor, crate_id));
    EXPECT_FALSE(world.collision_ignored(lower_floor, crate_id));
    // The fall of 22.5 m to the lower floor takes about 2.1 s, leaving time to settle with the
    // centre 0.5 above its top at −20.
    run(4.0f);
    EXPECT_NEAR(position(crate_id).y, -19.5f, kRestTolerance);
    // Queries still see the ignored floor.
    const auto hit = world.raycast(Vec3(0.0f, 5.0f, 0.0f), -kUp, 10.0f, LayerMask::all());
    ASSERT_TRUE(hit);
    // The ray ends at y = −5, well above the crate, so the ignored floor is the first thing it can
    // meet.
    EXPECT_EQ(hit->collider, ignored_floor);
}

TEST_F(Bodies, IgnoringAFloorUnderARestingCrateLetsItFallAndUnignoringCatchesTheNext) {
    const ColliderId upper = floor();
    const ColliderId crate_id = crate(Vec3(0.0f, 0.6f, 0.0f));
    run(3.0f);  // long enough for the crate to fall asleep
    ASSERT_NEAR(position(crate_id).y, 0.5f, kRestTolerance);
    // A sleeping body is not moved by the simulation, so changing the pair has to wake the crate
    // as well or it would hang in place.
    world.ignore_collision(upper, crate_id);
    run(0.5f);
    // Half a second of free fall is about 1.2 m, taking the centre from 0.5 to about −0.7.
    EXPECT_LT(position(crate_id).y, -0.5f);

    const ColliderId lower = box(Vec3(0.0f, -10.5f, 0.0f), Vec3(5.0f, 0.5f, 5.0f));
    world.ignore_collision(crate_id, lower);
    // Ignoring and then lifting it must leave the pair as if untouched: the crate, already
    // falling, has to land on this floor's top at −10.
    world.ignore_collision(crate_id, lower, false);
    run(3.0f);
    EXPECT_NEAR(position(crate_id).y, -9.5f, kRestTolerance);
}

TEST_F(Bodies, TakingTheFloorAwayWakesTheCrateOnIt) {
    struct Case {
        // Names the case in a failure message, as all of them share one loop.
        const char* what;
        void (*take_away)(PhysicsWorld&, ColliderId);
    };
    const Case cases[] = {
        {"removed", [](PhysicsWorld& w, ColliderId id) { w.remove_collider(id); }},
        {"disabled", [](PhysicsWorld& w, ColliderId id) { w.set_enabled(id, false); }},
        {"moved", [](PhysicsWorld& w, ColliderId id) { w.set_pose(id, Vec3(100.0f), identity_rotation()); }},
    };
    for (const Case& c : cases) {
        // Every case gets its own world, so the crate dropped in one cannot affect the next.
        PhysicsWorld local;
        const ColliderId ground = local.add_collider(ShapeDesc::box(Vec3(5.0f, 0.5f, 5.0f)), Vec3(0.0f, -0.5f, 0.0f),
                                                     identity_rotation(), Vec3(1.0f), 0, nullptr);
        const ColliderId crate_id = local.add_collider(ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f, 0.6f, 0.0f),
                                                       identity_rotation(), Vec3(1.0f), 0, nullptr);
        local.make_dynamic(crate_id, 1.0f);
        // Three seconds, long enough for the crate to come to rest and sleep. An awake crate would
        // fall anyway and the test would show nothing about waking.
        for (int i = 0; i < 180; ++i) local.step(1.0f / 60.0f);
        c.take_away(local, ground);
        for (int i = 0; i < 30; ++i) local.step(1.0f / 60.0f);
        EXPECT_LT(local.pose(crate_id)->position.y, -0.5f) << c.what;
    }
}

TEST_F(Bodies, VelocityCarriesABodyWithoutGravity) {
    const ColliderId crate_id = crate(Vec3(0.0f));
    ASSERT_TRUE(world.set_use_gravity(crate_id, false));
    ASSERT_TRUE(world.set_velocity(crate_id, Vec3(2.0f, 0.0f, 0.0f)));
    run(1.0f);
    // 2 m/s for one second; with gravity off and nothing to touch, no speed is lost.
    EXPECT_NEAR(position(crate_id).x, 2.0f, 0.01f);
    EXPECT_NEAR(position(crate_id).y, 0.0f, 1e-4f);

    ASSERT_TRUE(world.set_use_gravity(crate_id, true));
    run(1.0f);
    // Adding gravity to the speed before moving gives 9.81 × (60 × 61 / 2) / 3600 = 4.99 m over 60
    // steps, against 4.905 m for the exact curve. The tolerance has to cover that 0.08 m.
    EXPECT_NEAR(position(crate_id).y, -0.5f * 9.81f, 0.15f);  // fixed steps fall a little further
    EXPECT_NEAR(world.velocity(crate_id).y, -9.81f, 0.05f);
}

// Logs lying across their roll on the floor, set rolling: left alone one rolls on; damping and
// rolling friction bring the other to rest.
TEST_F(Bodies, DampingAndRollingFrictionStopARollingLog) {
    floor();
    // The capsule's axis is Z (index 2) and the log travels along X, so it rolls instead of
    // sliding endways. It starts with its centre one radius above the floor, already touching.
    const auto rolling_log = [this](float z, float linear, float angular, float rolling) {
        const ColliderId log = world.add_collider(ShapeDesc::capsule(0.35f, 1.8f, Vec3(0.0f), 2),
                                                  Vec3(-10.0f, 0.35f, z), identity_rotation(), Vec3(1.0f), 0, nullptr);
        // Must come before the velocities, which a static body refuses.
        EXPECT_TRUE(world.make_dynamic(log, 70.0f));
        EXPECT_TRUE(world.set_damping(log, linear, angular));
        EXPECT_TRUE(world.set_friction(log, 0.9f, rolling));
        world.set_velocity(log, Vec3(1.0f, 0.0f, 0.0f));
        // Rolling without slipping: the contact point stands still when the spin is −v / r, here
        // −1 / 0.35, about −2.86 rad/s. Any other spin would make friction change the speed at the
        // start.
        world.set_angular_velocity(log, Vec3(0.0f, 0.0f, -1.0f / 0.35f));
        return log;
    };
    const ColliderId free_log = rolling_log(-5.0f, 0.0f, 0.0f, 0.0f);
    // 10 m apart along Z, so the 1.8 m logs cannot touch. Damping only shrinks the speed by a
    // share at a time; the rolling friction is what brings it to a stop.
    const ColliderId damped_log = rolling_log(5.0f, 0.3f, 0.6f, 0.2f);
    // Rest is judged by the distance covered in the two seconds after this. How far each log got
    // before does not matter.
    run(4.0f);
    const Vec3 free_at = position(free_log);
    const Vec3 damped_at = position(damped_log);
    run(2.0f);
    EXPECT_GT(distance(position(free_log), free_at), 0.5f) << "left alone it rolls on";
    EXPECT_LT(distance(position(damped_log), damped_at), 0.01f) << "damped it has come to rest";
}

TEST_F(Bodies, StaticAndKinematicBodiesTakeNoVelocity) {
    const ColliderId still = box(Vec3(0.0f), Vec3(0.5f));
    // Setters report a refusal through their result; the body's pose must stay untouched as well,
    // which the final check confirms.
    EXPECT_FALSE(world.set_velocity(still, Vec3(1.0f)));
    world.make_kinematic(still);
    EXPECT_FALSE(world.set_velocity(still, Vec3(1.0f)));
    run(1.0f);
    EXPECT_NEAR(distance(position(still), Vec3(0.0f)), 0.0f, 1e-6f);
}

TEST_F(Bodies, FrozenRotationHoldsUntilLifted) {
    const ColliderId crate_id = crate(Vec3(0.0f));
    // Without gravity the crate stays at the origin touching nothing, so only the spin can turn
    // it.
    world.set_use_gravity(crate_id, false);
    ASSERT_TRUE(world.freeze_rotation(crate_id, true));
    world.set_angular_velocity(crate_id, Vec3(0.0f, 3.0f, 0.0f));
    run(1.0f);
    EXPECT_NEAR(angle(world.pose(crate_id)->rotation, identity_rotation()), 0.0f, 0.01f);

    // Axes left at their defaults are free, so this lifts the freeze set above.
    ASSERT_TRUE(world.set_constraints(crate_id, FreezeAxes{}, FreezeAxes{}));
    world.set_angular_velocity(crate_id, Vec3(0.0f, 1.0f, 0.0f));  // one radian a second about +Y
    run(0.5f);
    // 1 rad/s for half a second is 0.5 rad, converted to about 28.6° because angle_axis takes
    // degrees.
    const Quat expected = angle_axis(glm::degrees(0.5f), kUp);
    EXPECT_NEAR(angle(world.pose(crate_id)->rotation, expected), 0.0f, 0.5f);
}

TEST_F(Bodies, FrozenPositionAxisStaysPut) {
    floor();
    const ColliderId crate_id = crate(Vec3(0.0f, 3.0f, 0.0f));
    // Only Y is frozen, so both the −5 m/s given next and gravity must have no effect there, while
    // X still covers its 1 m.
    world.set_constraints(crate_id, FreezeAxes{false, true, false}, FreezeAxes{});
    world.set_velocity(crate_id, Vec3(1.0f, -5.0f, 0.0f));
    run(1.0f);
    EXPECT_NEAR(position(crate_id).y, 3.0f, 1e-4f);
    EXPECT_NEAR(position(crate_id).x, 1.0f, 0.01f);
}

TEST_F(Bodies, KinematicBodyPushesADynamicOne) {
    floor();
    const ColliderId ball = world.add_collider(ShapeDesc::sphere(0.5f), Vec3(0.0f, 0.5f, 0.0f), identity_rotation(),
                                               Vec3(1.0f), 0, nullptr);
    world.make_dynamic(ball, 1.0f);
    const ColliderId pusher = box(Vec3(-2.0f, 0.5f, 0.0f), Vec3(0.5f));
    world.make_kinematic(pusher);
    for (int i = 1; i <= 60; ++i) {
        // Moves 3 m in 60 steps of 5 cm, from x = −2 to 1. Small moves let the pusher meet the
        // ball's surface; one jump could put it past the ball.
        world.set_pose(pusher, Vec3(-2.0f + 3.0f * static_cast<float>(i) / 60.0f, 0.5f, 0.0f), identity_rotation());
        world.step(1.0f / 60.0f);
    }
    // The pusher's face ends at x = 1.5. A ball it had passed through would have stayed near 0.
    EXPECT_GT(position(ball).x, 1.4f);  // at least in front of the pusher's face
    // The push has no effect back on a kinematic body: it ends exactly where it was put.
    EXPECT_NEAR(position(pusher).x, 1.0f, 1e-4f);
}

TEST_F(Bodies, MeshesCanBeGroundButNotDynamic) {
    // Both triangles are wound to face up, towards the crate dropped on them later.
    const ColliderId ground = world.add_collider(
        ShapeDesc::mesh({{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}},
                        {0, 2, 1, 0, 3, 2}),
        Vec3(0.0f), identity_rotation(), Vec3(1.0f), 0, nullptr, "Terrain");
    ExpectedErrors log;
    EXPECT_FALSE(world.make_dynamic(ground, 10.0f));
    EXPECT_TRUE(log.contains("'Terrain' cannot be a dynamic body"));
    // A refused call leaves the body as it was, still static and able to serve as ground for the
    // crate below.
    EXPECT_EQ(world.body_kind(ground), BodyKind::static_body);

    const ColliderId crate_id = crate(Vec3(2.0f, 2.0f, 3.0f));
    run(2.0f);
    EXPECT_NEAR(position(crate_id).y, 0.5f, kRestTolerance);
    // The crate is already dynamic, so here it is the zero mass alone that is refused.
    EXPECT_FALSE(world.make_dynamic(crate_id, 0.0f));
    EXPECT_TRUE(log.contains("mass above 0"));
}

TEST_F(Bodies, CentreOffsetIsCarriedThroughTheSimulation) {
    floor();
    // The object's origin is 1 below its cube, as with a model whose pivot is at its feet.
    const ColliderId crate_id = world.add_collider(ShapeDesc::box(Vec3(0.5f), Vec3(0.0f, 1.0f, 0.0f)),
                                                   Vec3(0.0f, 2.0f, 0.0f), identity_rotation(), Vec3(1.0f), 0, nullptr);
    world.make_dynamic(crate_id, 1.0f);
    run(3.0f);
    // The cube rests with its centre at 0.5, and the reported position is the object's origin 1
    // below that. Reporting the cube's centre would give 0.5 here.
    EXPECT_NEAR(position(crate_id).y, -0.5f, kRestTolerance);
}

TEST_F(Bodies, SubstepsAreFixedAndTheRemainderWaits) {
    const ColliderId crate_id = crate(Vec3(0.0f));
    // Half of a fixed 1/60 s step: the time is kept, but nothing may move yet.
    world.step(1.0f / 120.0f);
    EXPECT_EQ(position(crate_id).y, 0.0f);
    // The two halves now add up to one full step, and gravity acts for the first time.
    world.step(1.0f / 120.0f);
    const float after_one = position(crate_id).y;
    EXPECT_LT(after_one, 0.0f);

    PhysicsWorld whole;
    const ColliderId twin = whole.add_collider(ShapeDesc::box(Vec3(0.5f)), Vec3(0.0f), identity_rotation(),
                                               Vec3(1.0f), 0, nullptr);
    whole.make_dynamic(twin, 1.0f);
    whole.step(1.0f / 60.0f);
    // Exact equality is meant: two half calls must run the same single step as one whole call, not
    // two smaller ones.
    EXPECT_EQ(whole.pose(twin)->position.y, after_one);

    // Zero, negative and NaN time do nothing.
    for (const float dt : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) whole.step(dt);
    // A negative time must not eat into the saved remainder, and a NaN added to it would make
    // every later sum NaN and stop the world for good.
    EXPECT_EQ(whole.pose(twin)->position.y, after_one);
}

TEST_F(Bodies, SameInputsGiveTheSameWorld) {
    // Builds everything from scratch on each call, so the two runs share no state and can differ
    // only through the simulation itself.
    auto simulate = [] {
        PhysicsWorld local;
        local.add_collider(ShapeDesc::box(Vec3(10.0f, 0.5f, 10.0f)), Vec3(0.0f, -0.5f, 0.0f), identity_rotation(),
                           Vec3(1.0f), 0, nullptr);
        std::vector<ColliderId> crates;
        for (int i = 0; i < 6; ++i) {
            // A leaning stack that topples: contacts between the crates decide where they end.
            const float f = static_cast<float>(i);
            const ColliderId id = local.add_collider(ShapeDesc::box(Vec3(0.5f)), Vec3(0.3f * f, 1.0f + 1.1f * f, 0.2f),
                                                     euler(0.0f, 10.0f * f, 5.0f), Vec3(1.0f), 0, nullptr);
            // Masses from 1 to 6 units, heavier towards the top, so the outcome depends on the
            // order in which contacts are solved.
            local.make_dynamic(id, 1.0f + f);
            crates.push_back(id);
        }
        for (int i = 0; i < 120; ++i) local.step(1.0f / 60.0f);
        std::vector<float> state;
        for (const ColliderId id : crates) {
            const Pose pose = *local.pose(id);
            state.insert(state.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                                       pose.rotation.y, pose.rotation.z, pose.rotation.w});
        }
        return state;
    };
    // Compared bit for bit, position and rotation of all six crates; a tolerance would hide small
    // drifts that grow with time.
    EXPECT_EQ(simulate(), simulate());
}

TEST_F(Bodies, ContactEventsTellWhenPairsMeetAndPart) {
    const ColliderId ground = floor();
    const ColliderId crate_id = crate(Vec3(0.0f, 1.0f, 0.0f));
    std::vector<ContactEvent> seen;
    for (int i = 0; i < 60; ++i) {
        world.step(1.0f / 60.0f);
        // The list covers just the latest step, so it is gathered after each one; events not read
        // before the next step are lost.
        seen.insert(seen.end(), world.contact_events().begin(), world.contact_events().end());
    }
    // The crate goes on resting for most of the second, yet only the first touch is reported, not
    // every step of contact.
    ASSERT_EQ(seen.size(), 1u);
    // A pair is reported with the lower id first, whatever order the colliders were added in.
    EXPECT_EQ(seen[0].a, std::min(ground, crate_id));
    EXPECT_EQ(seen[0].b, std::max(ground, crate_id));
    EXPECT_TRUE(seen[0].began);
    EXPECT_FALSE(seen[0].trigger);

    world.set_velocity(crate_id, Vec3(0.0f, 5.0f, 0.0f));
    bool parted = false;
    for (int i = 0; i < 10; ++i) {
        world.step(1.0f / 60.0f);
        // Floor and crate are the only colliders, so an event that is not a beginning can only be
        // their parting. It may come a step or more after the push, hence the loop.
        for (const ContactEvent& event : world.contact_events()) parted = parted || !event.began;
    }
    EXPECT_TRUE(parted);
}

TEST_F(Bodies, TriggerLetsBodiesThroughAndReportsThem) {
    const ColliderId zone = box(Vec3(0.0f, -0.5f, 0.0f), Vec3(5.0f, 0.5f, 5.0f));
    ASSERT_TRUE(world.set_trigger(zone, true));
    const ColliderId crate_id = crate(Vec3(0.0f, 1.0f, 0.0f));
    std::vector<ContactEvent> seen;
    for (int i = 0; i < 120; ++i) {
        world.step(1.0f / 60.0f);
        seen.insert(seen.end(), world.contact_events().begin(), world.contact_events().end());
    }
    // Free fall for two seconds covers about 19.6 m; a crate held by the zone would have stayed
    // near 0.5.
    EXPECT_LT(position(crate_id).y, -5.0f);
    // One event on entering and one on leaving at the bottom, with none for the steps spent
    // inside.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].began && seen[0].trigger);
    EXPECT_TRUE(!seen[1].began && seen[1].trigger);
    // Queries still hit a trigger.
    EXPECT_TRUE(world.raycast(Vec3(0.0f, 5.0f, 0.0f), -kUp, 10.0f, LayerMask::all()));
}

}  // namespace
}  // namespace rl::test
