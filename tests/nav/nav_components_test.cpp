// The navigation mesh built from a scene's colliders, and agents moving their objects on it.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"

namespace rl {
namespace {

// The ground box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the agents are
// placed. The wall covers x from -5 to 5 and z from -0.5 to 0.5.
class NavComponents : public ::testing::Test {
protected:
    Engine engine;
    // Bound to a scene inside the engine, so it must stay declared after it.
    Scene& scene = engine.scenes().active_scene();

    void SetUp() override {
        add_box("Ground", {0, -0.5f, 0}, {30, 1, 30}, NavRole::walkable);
        add_box("Wall", {0, 1, 0}, {10, 2, 1}, NavRole::obstacle);
        scene.create_object("Surface").add_component<NavMeshSurface>().use_cache = false;
    }

    void add_box(const std::string& name, Vec3 position, Vec3 size, NavRole role) {
        Object& o = scene.create_object(name);
        o.transform().set_position(position);
        auto& box = o.add_component<BoxCollider>();
        box.size = size;
        box.nav_role = role;
    }

    NavAgent& agent_at(Vec3 position) {
        Object& o = scene.create_object("Agent");
        o.transform().set_position(position);
        return o.add_component<NavAgent>();
    }
};

TEST_F(NavComponents, AgentWalksAroundTheWallAndMovesItsObject) {
    NavAgent& agent = agent_at({0, 0, -6});
    // A frame has to run before the agent is asked about the mesh or given a destination.
    engine.frame();
    ASSERT_TRUE(agent.is_on_nav_mesh());
    EXPECT_FALSE(agent.has_path());
    ASSERT_TRUE(agent.set_destination({0, 0, 6}));
    bool crossed_wall = false;
    // The loop gives up after 1200 frames, so an agent that gets stuck fails the distance check
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 20 && distance(agent.transform().position(), {0, 0, 6}) > 0.5f; ++i) {
        engine.frame();
        const Vec3 p = agent.transform().position();
        // This is the wall's own footprint, without the agent's radius, so brushing along its side
        // doesn't count as crossing.
        if (std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f) crossed_wall = true;
    }
    EXPECT_LT(distance(agent.transform().position(), {0, 0, 6}), 0.6f);
    EXPECT_FALSE(crossed_wall);
}

TEST_F(NavComponents, StoppedAgentHoldsAndAnAgentOffTheMeshSaysSo) {
    NavAgent& agent = agent_at({-10, 0, -10});
    // The ground reaches only 15 from the origin, so this agent has no mesh near it.
    NavAgent& lost = agent_at({200, 50, 200});
    engine.frame();
    EXPECT_FALSE(lost.is_on_nav_mesh());
    agent.set_destination({10, 0, -10});
    // The stop comes after the destination, so the later release alone must set the agent walking
    // again.
    agent.set_stopped(true);
    const Vec3 before = agent.transform().position();
    engine.run_frames(60);
    EXPECT_LT(distance(before, agent.transform().position()), 0.01f);
    agent.set_stopped(false);
    engine.run_frames(60);
    EXPECT_GT(distance(before, agent.transform().position()), 1.0f);
}

}  // namespace
}  // namespace rl
