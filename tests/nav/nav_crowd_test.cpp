/*
 * Steps a crowd of agents over small meshes in fixed time steps and checks where they go, how
 * fast, and what each call leaves behind. A test adds an agent, gives it a destination and then
 * calls update repeatedly, since positions, velocities and pending paths are advanced there.
 * Requests that can't be met, such as a place off the mesh or a stale id, must return false or an
 * invalid id and leave the crowd's state alone. The loops are bounded by steps or time, so a stuck
 * agent fails a check rather than hanging the run.
 */
#include "platform/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/nav/nav_test_world.h"

namespace rl {
namespace {

using test::build_or_fail;
using test::kStep;
using test::kWallHalf;
using test::run_until_arrived;

constexpr Vec3 kSouth{0.0f, 0.0f, -8.0f};  // in front of the wall
constexpr Vec3 kNorth{0.0f, 0.0f, 8.0f};   // behind it

// Height is left out because the mesh may lie a little above or below the ground it was built
// from; where height matters, the tests allow 0.25 for it.
float horizontal(Vec3 v) { return std::hypot(v.x, v.z); }

// The crowd is constructed from the mesh, and members are initialised in the order they are
// declared, so the mesh must come first.
class NavCrowdTest : public testing::Test {
protected:
    NavMesh mesh = build_or_fail(test::plane_with_wall());
    NavCrowd crowd{mesh};
    // At 60 m/s² this agent reaches its 6 m/s in 0.1 s, so acceleration adds little to the travel
    // times checked below.
    NavAgentParams soldier{.radius = 0.5f, .height = 2.0f, .speed = 6.0f, .acceleration = 60.0f};
};

TEST_F(NavCrowdTest, WalksAroundTheWallAtItsSpeedAndArrives) {
    const AgentId agent = crowd.add_agent(kSouth, soldier);
    ASSERT_TRUE(agent.valid());
    ASSERT_TRUE(crowd.set_destination(agent, kNorth));
    EXPECT_TRUE(crowd.has_path(agent));
    // The agent counts as having a path as soon as the destination is accepted, while the search
    // may still be pending. The remaining distance is read only once it has finished.
    for (int i = 0; i < 60 && crowd.path_pending(agent); ++i) crowd.update(kStep);
    ASSERT_FALSE(crowd.path_pending(agent));
    const float path_length = crowd.remaining_distance(agent);
    // Around either end of the wall, kept half a metre off it: about 20 m, not the straight 16.
    EXPECT_GT(path_length, 19.0f);
    EXPECT_LT(path_length, 22.0f);

    float time = 0.0f;
    float travelled = 0.0f;
    Vec3 previous = crowd.position(agent);
    while (crowd.has_path(agent) && time < 20.0f) {
        crowd.update(kStep);
        time += kStep;
        const Vec3 now = crowd.position(agent);
        travelled += distance(previous, now);
        // The ground really covered is checked as well as the reported velocity, because a
        // position could be shifted without the velocity showing it. The extra 1% absorbs
        // rounding.
        EXPECT_LE(distance(previous, now) / kStep, soldier.speed * 1.01f) << "at " << time << " s";
        EXPECT_LE(length(crowd.velocity(agent)), soldier.speed * 1.01f) << "at " << time << " s";
        // The margin of 0.3 is less than the agent's radius of 0.5, which leaves 0.2 for inexact
        // mesh edges and steering.
        EXPECT_FALSE(std::abs(now.x) < kWallHalf.x + 0.3f && std::abs(now.z) < kWallHalf.z + 0.3f)
            << "inside the wall at " << now.x << ", " << now.z;
        previous = now;
    }
    EXPECT_FALSE(crowd.has_path(agent));
    EXPECT_LT(horizontal(crowd.position(agent) - kNorth), 0.15f);
    // The walked distance must match the length announced at the start, so a detour or swaying
    // along the way fails here.
    EXPECT_NEAR(travelled, path_length, path_length * 0.05f);
    // For a path of 20 m at 6 m/s the bounds are 3.33 s and 4 s: never faster than full speed
    // throughout, and at most a fifth slower for starting and stopping.
    EXPECT_GT(time, path_length / soldier.speed);
    EXPECT_LT(time, path_length / soldier.speed * 1.2f);
    EXPECT_EQ(crowd.remaining_distance(agent), 0.0f);
}

TEST_F(NavCrowdTest, HasNoPathUntilGivenADestinationAndAfterReset) {
    const AgentId agent = crowd.add_agent(kSouth, soldier);
    EXPECT_FALSE(crowd.has_path(agent));
    EXPECT_FALSE(crowd.destination(agent));
    EXPECT_EQ(crowd.remaining_distance(agent), 0.0f);
    crowd.update(kStep);
    EXPECT_FALSE(crowd.has_path(agent));
    EXPECT_EQ(length(crowd.velocity(agent)), 0.0f);

    ASSERT_TRUE(crowd.set_destination(agent, kNorth));
    EXPECT_TRUE(crowd.has_path(agent));
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    EXPECT_GT(length(crowd.velocity(agent)), 1.0f);

    // Resetting ends the path at once, but the agent still has speed left and needs the following
    // steps to brake.
    ASSERT_TRUE(crowd.reset_path(agent));
    EXPECT_FALSE(crowd.has_path(agent));
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    EXPECT_LT(length(crowd.velocity(agent)), 1e-3f) << "it brakes to a halt";
    EXPECT_TRUE(crowd.destination(agent)) << "the last destination is still known";
}

TEST_F(NavCrowdTest, StoppedAgentHoldsStillKeepsItsPathAndResumes) {
    const AgentId agent = crowd.add_agent(kSouth, soldier);
    ASSERT_TRUE(crowd.set_destination(agent, kNorth));
    // The agent gets under way first, so that the stop below is tested on a moving agent.
    for (int i = 0; i < 60; ++i) crowd.update(kStep);

    ASSERT_TRUE(crowd.set_stopped(agent, true));
    EXPECT_TRUE(crowd.is_stopped(agent));
    // Taken straight after the stop, with no step between. Braking from 6 m/s at 60 m/s² would
    // carry the agent about 0.3 m further, so the limit of 0.001 shows that stopping is immediate,
    // unlike a reset path or a speed of zero.
    const Vec3 held = crowd.position(agent);
    for (int i = 0; i < 120; ++i) {
        crowd.update(kStep);
        ASSERT_LT(distance(crowd.position(agent), held), 1e-3f) << "moved while stopped, step " << i;
    }
    EXPECT_TRUE(crowd.has_path(agent));
    EXPECT_GT(crowd.remaining_distance(agent), 5.0f);

    // A new destination while stopped is kept for later, not walked to.
    ASSERT_TRUE(crowd.set_destination(agent, Vec3(8.0f, 0.0f, 8.0f)));
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    EXPECT_LT(distance(crowd.position(agent), held), 1e-3f);

    ASSERT_TRUE(crowd.set_stopped(agent, false));
    EXPECT_GT(run_until_arrived(crowd, agent, 20.0f), 0.0f);
    EXPECT_LT(horizontal(crowd.position(agent) - Vec3(8.0f, 0.0f, 8.0f)), 0.15f);
}

TEST_F(NavCrowdTest, SpeedZeroHaltsAnAgentThatKeepsItsPath) {
    const AgentId agent = crowd.add_agent(kSouth, soldier);
    ASSERT_TRUE(crowd.set_destination(agent, kNorth));
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    ASSERT_TRUE(crowd.set_speed(agent, 0.0f));
    // These steps let the agent brake before its resting place is recorded; a speed of zero isn't
    // held to an instant halt as set_stopped is.
    for (int i = 0; i < 30; ++i) crowd.update(kStep);
    const Vec3 halted = crowd.position(agent);
    for (int i = 0; i < 60; ++i) crowd.update(kStep);
    EXPECT_LT(distance(crowd.position(agent), halted), 1e-3f);
    EXPECT_TRUE(crowd.has_path(agent));
    // A division by the zero speed would show up as a position that isn't finite.
    EXPECT_TRUE(std::isfinite(crowd.position(agent).x));

    // Restoring the speed is enough to go on, since the path was kept.
    ASSERT_TRUE(crowd.set_speed(agent, soldier.speed));
    EXPECT_GT(run_until_arrived(crowd, agent, 20.0f), 0.0f);
}

struct LimitCase {
    float speed;
    float acceleration;
};

TEST_F(NavCrowdTest, NeverExceedsItsSpeedOrAcceleration) {
    // The pairs take 0.5 s, 0.1 s and 0.01 s to reach full speed, from a slow start to a nearly
    // instant one.
    for (const LimitCase c : {LimitCase{2.0f, 4.0f}, LimitCase{6.0f, 60.0f}, LimitCase{1.0f, 100.0f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", acceleration " << c.acceleration);
        // A crowd of its own for each case keeps the agents of earlier cases from getting in the
        // way.
        NavCrowd open_ground(mesh);
        const AgentId agent =
            open_ground.add_agent(Vec3(-12.0f, 0.0f, -10.0f), {.speed = c.speed, .acceleration = c.acceleration});
        ASSERT_TRUE(open_ground.set_destination(agent, Vec3(12.0f, 0.0f, -10.0f)));
        Vec3 velocity(0.0f);
        float fastest = 0.0f;
        for (int i = 0; i < 240 && open_ground.has_path(agent); ++i) {
            open_ground.update(kStep);
            const Vec3 now = open_ground.velocity(agent);
            ASSERT_LE(length(now), c.speed * 1.001f + 1e-3f) << "step " << i;
            // The length of the difference between two velocities is limited, so braking and
            // turning count as acceleration too. The first step is compared with standing still.
            ASSERT_LE(length(now - velocity), c.acceleration * kStep * 1.001f + 1e-3f) << "step " << i;
            fastest = std::max(fastest, length(now));
            velocity = now;
        }
        // Without this, an agent that never moved would pass both limits.
        EXPECT_GT(fastest, c.speed * 0.95f) << "it does reach its speed";
    }
}

struct PlacementCase {
    const char* name;
    Vec3 position;
};

TEST_F(NavCrowdTest, AgentOffTheMeshIsNotAdded) {
    // Besides plain distance, the cases cover places right above and below walkable ground, the
    // hole the wall leaves in the mesh, and a NaN, for which every ordered comparison is false and
    // which a simple range check could therefore let through.
    const PlacementCase cases[] = {
        {"far away", {100.0f, 0.0f, 100.0f}},
        {"high above the ground", {0.0f, 10.0f, -8.0f}},
        {"deep below the ground", {0.0f, -6.0f, -8.0f}},
        {"inside the wall", {0.0f, 0.0f, 0.0f}},
        {"not a number", {0.0f, NAN, -8.0f}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(mesh.is_on_mesh(c.position, 0.5f));
        EXPECT_FALSE(crowd.add_agent(c.position, soldier).valid());
    }
    EXPECT_EQ(crowd.agent_count(), 0);

    // Placement reaches further than the 0.5 used above: 0.8 over the ground is accepted and the
    // agent is set down on it, while 10 over it was refused.
    const AgentId near_ground = crowd.add_agent(Vec3(3.0f, 0.8f, -8.0f), soldier);
    ASSERT_TRUE(near_ground.valid()) << "a little above the ground is close enough";
    EXPECT_NEAR(crowd.position(near_ground).y, 0.0f, 0.25f);
    EXPECT_TRUE(crowd.is_on_mesh(near_ground));
}

TEST_F(NavCrowdTest, DestinationOffTheMeshIsRefused) {
    const AgentId agent = crowd.add_agent(kSouth, soldier);
    EXPECT_FALSE(crowd.set_destination(agent, Vec3(100.0f, 0.0f, 100.0f)));
    EXPECT_FALSE(crowd.has_path(agent));
    // A refused destination isn't remembered either.
    EXPECT_FALSE(crowd.destination(agent));

    // Near the mesh is close enough: the nearest point on it is taken.
    ASSERT_TRUE(crowd.set_destination(agent, Vec3(3.0f, 1.5f, -8.0f)));
    EXPECT_NEAR(crowd.destination(agent)->y, 0.0f, 0.25f);
}

TEST_F(NavCrowdTest, OldAndUnknownIdsDoNothing) {
    const AgentId removed = crowd.add_agent(kSouth, soldier);
    ASSERT_TRUE(crowd.remove_agent(removed));
    EXPECT_FALSE(crowd.remove_agent(removed));
    const AgentId reused = crowd.add_agent(kSouth, soldier);
    // The rest of the test depends on this: the removed id and the new one share a slot, so only
    // the other part of the id can tell them apart.
    ASSERT_EQ(reused.slot, removed.slot) << "the slot is reused";

    // An id whose agent is gone, a default one and one made up for slot 99 must all be turned away
    // in the same manner.
    for (const AgentId stale : {removed, AgentId{}, AgentId{99, 0}}) {
        EXPECT_FALSE(crowd.contains(stale));
        EXPECT_FALSE(crowd.set_destination(stale, kNorth));
        EXPECT_FALSE(crowd.set_stopped(stale, true));
        EXPECT_FALSE(crowd.set_speed(stale, 1.0f));
        EXPECT_FALSE(crowd.warp(stale, kNorth));
        EXPECT_FALSE(crowd.has_path(stale));
        EXPECT_FALSE(crowd.is_on_mesh(stale));
        EXPECT_EQ(crowd.position(stale), Vec3(0.0f));
    }
    // The calls with the old id aimed at this very slot, so the new agent's path, stop flag and
    // speed show that none of them got through.
    EXPECT_TRUE(crowd.contains(reused));
    EXPECT_FALSE(crowd.has_path(reused));
    EXPECT_FALSE(crowd.is_stopped(reused));
    EXPECT_EQ(crowd.params(reused).speed, soldier.speed);
    EXPECT_EQ(crowd.agent_count(), 1);
}

TEST_F(NavCrowdTest, WarpJumpsAndKeepsTheDestination) {
    const AgentId agent = crowd.add_agent(kSouth, soldier);
    ASSERT_TRUE(crowd.set_destination(agent, kNorth));
    crowd.update(kStep);

    EXPECT_FALSE(crowd.warp(agent, Vec3(100.0f, 0.0f, 100.0f)));
    // One step has been walked already, hence a tolerance of 0.1 rather than an exact match.
    EXPECT_LT(horizontal(crowd.position(agent) - kSouth), 0.1f) << "a failed warp leaves it where it was";

    ASSERT_TRUE(crowd.warp(agent, Vec3(10.0f, 0.0f, 5.0f)));
    EXPECT_LT(horizontal(crowd.position(agent) - Vec3(10.0f, 0.0f, 5.0f)), 1e-3f);
    // The path goes on from the new place without another call to set_destination.
    EXPECT_TRUE(crowd.has_path(agent));
    EXPECT_GT(run_until_arrived(crowd, agent, 10.0f), 0.0f);
    EXPECT_LT(horizontal(crowd.position(agent) - kNorth), 0.15f);
}

TEST(NavCrowd, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    const NavMesh mesh = build_or_fail(test::plane_with_platform());
    NavCrowd crowd(mesh);
    const AgentId agent = crowd.add_agent(Vec3(-8.0f, 0.0f, -8.0f), {.speed = 6.0f, .acceleration = 60.0f});
    const Vec3 platform_top(8.0f, 2.0f, 8.0f);
    ASSERT_TRUE(mesh.is_on_mesh(platform_top, 0.3f)) << "the platform's top is walkable";
    // The destination is accepted because it lies on the mesh; whether it can be reached isn't
    // decided here.
    ASSERT_TRUE(crowd.set_destination(agent, platform_top));
    EXPECT_GT(run_until_arrived(crowd, agent, 20.0f), 0.0f) << "it gives up on the path";
    const Vec3 end = crowd.position(agent);
    // The height tells the ground from the platform's top at 2.
    EXPECT_NEAR(end.y, 0.0f, 0.25f);
    // The centre of a 6 m square is 3 * sqrt(2), about 4.24 m, from its corners. With 1.5 m to
    // spare, the agent must stop within 5.74 m of the platform's centre.
    EXPECT_LT(distance(Vec3(end.x, 0.0f, end.z), Vec3(8.0f, 0.0f, 8.0f)), 3.0f * std::sqrt(2.0f) + 1.5f)
        << "it waits at the foot of the platform";
}

TEST(NavCrowd, CrossesManyTiles) {
    NavGeometry geometry;
    geometry.add_ground(-50.0f, -50.0f, 50.0f, 50.0f);
    // The straight line from start to goal crosses z = 0 at x = -2.5, within this box, so the
    // agent has to go around while passing from tile to tile.
    geometry.add_box({Vec3(0.0f, 1.5f, 0.0f), Vec3(20.0f, 1.5f, 1.0f)});
    NavBuildSettings settings;
    settings.tile_size = 32;
    const NavMesh mesh = build_or_fail(geometry, settings);
    NavCrowd crowd(mesh);
    const AgentId agent = crowd.add_agent(Vec3(-45.0f, 0.0f, -45.0f), {.speed = 10.0f, .acceleration = 60.0f});
    ASSERT_TRUE(crowd.set_destination(agent, Vec3(40.0f, 0.0f, 45.0f)));
    // The straight distance is about 124 m, or 12.4 s at 10 m/s, so 30 s leaves ample room for the
    // detour.
    EXPECT_GT(run_until_arrived(crowd, agent, 30.0f), 0.0f);
    EXPECT_LT(horizontal(crowd.position(agent) - Vec3(40.0f, 0.0f, 45.0f)), 0.15f);
}

TEST(NavCrowd, AgentsPassingHeadOnKeepApart) {
    NavGeometry geometry;
    geometry.add_ground(-15.0f, -15.0f, 15.0f, 15.0f);
    const NavMesh mesh = build_or_fail(geometry);
    NavCrowd crowd(mesh);
    const NavAgentParams params{.radius = 0.5f, .speed = 3.0f, .acceleration = 20.0f};
    // Both agents start on the line z = 0 and each heads for the other's place, so without
    // avoidance they would run into each other midway.
    const AgentId a = crowd.add_agent(Vec3(-8.0f, 0.0f, 0.0f), params);
    const AgentId b = crowd.add_agent(Vec3(8.0f, 0.0f, 0.0f), params);
    ASSERT_TRUE(crowd.set_destination(a, Vec3(8.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(crowd.set_destination(b, Vec3(-8.0f, 0.0f, 0.0f)));
    float closest = 100.0f;
    // Each has 16 m to go, about 5.3 s at 3 m/s. The loop runs until both have arrived, so the
    // whole encounter is measured.
    for (int i = 0; i < 60 * 15 && (crowd.has_path(a) || crowd.has_path(b)); ++i) {
        crowd.update(kStep);
        closest = std::min(closest, distance(crowd.position(a), crowd.position(b)));
    }
    EXPECT_FALSE(crowd.has_path(a));
    EXPECT_FALSE(crowd.has_path(b));
    // With a radius of 0.5 each, they touch when their centres are 1 m apart; 0.8 allows a slight
    // overlap while they squeeze past.
    EXPECT_GT(closest, 0.8f) << "two half-metre agents barely touch";
}

}  // namespace
}  // namespace rl
