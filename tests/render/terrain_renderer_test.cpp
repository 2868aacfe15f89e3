// The terrain component's ground: its collider, ray casts onto it and a navigation mesh on it.
#include "platform/render/terrain_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"

namespace rl {
namespace {

// One sample more than there are gaps: 60 / 2.5 + 1 = 25 here, and 40 / 2.5 + 1 = 17 below.
constexpr int kColumns = 25;  // 60 m at 2.5 m
constexpr int kRows = 17;     // 40 m

/// Flat for the first ten columns (a village square), then a slope with ripples across it.
float sample_height(int column, int row) {
    if (column < 10) return 0.0f;
    // Climbs 0.3 m per column, with a ripple of up to 0.5 m either way that depends on the row
    // alone.
    return 0.3f * static_cast<float>(column - 10) + 0.5f * std::sin(static_cast<float>(row) * 0.9f);
}

class TerrainGround : public ::testing::Test {
protected:
    // Has to stay the first member: the scene and the ground are references taken from it, and
    // members are initialised in the order they are declared.
    Engine engine;
    Scene& scene = engine.scenes().active_scene();
    Object& ground = scene.create_object("Ground");
    Terrain* terrain = nullptr;

    void SetUp() override {
        // Hidden while its fields are set, as a scene file sets them before the ground is made.
        ground.set_active(false);
        ground.transform().set_position(Vec3(5.0f, 2.0f, -3.0f));
        terrain = &ground.add_component<Terrain>();
        terrain->size_x = 60.0f;
        terrain->size_z = 40.0f;
        terrain->spacing = 2.5f;
        for (int r = 0; r < kRows; ++r) {
            // Row by row with the column running fastest, 25 * 17 = 425 heights in all.
            for (int c = 0; c < kColumns; ++c) terrain->heights.push_back(sample_height(c, r));
        }
        // Activation builds the ground from the fields, so all of them have to be set by now.
        ground.set_active(true);
    }

    /// World point of a sample.
    Vec3 sample_point(int column, int row) const {
        // The ground is centred on its object, so column 0 lies at x = 5 - 30 = -25 and column 24
        // at x = 35. The object's own height of 2 m is added to the sample.
        return Vec3(5.0f - 30.0f + 2.5f * column, 2.0f + sample_height(column, row), -3.0f - 20.0f + 2.5f * row);
    }
};

TEST_F(TerrainGround, ColliderHoldsEverySampleAndHeightAtAgreesWithIt) {
    const auto* collider = ground.get_component<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->nav_role, NavRole::walkable);
    ASSERT_EQ(collider->vertices.size(), static_cast<std::size_t>(kColumns * kRows));
    EXPECT_EQ(collider->indices.size(), static_cast<std::size_t>((kColumns - 1) * (kRows - 1) * 6));
    for (const auto& [c, r] : {std::pair{0, 0}, {24, 16}, {12, 5}, {10, 9}, {3, 14}}) {
        const Vec3 world = sample_point(c, r);
        const Vec3 local = collider->vertices[static_cast<std::size_t>(r * kColumns + c)];
        // Collider vertices are local to the object, so its height of 2 m is absent here but
        // included in the world height on the next line.
        EXPECT_NEAR(local.y, sample_height(c, r), 1e-5f) << c << ", " << r;
        EXPECT_NEAR(terrain->world_height_at(world), world.y, 1e-5f) << c << ", " << r;
    }
    EXPECT_FLOAT_EQ(terrain->height_at(-100.0f, 0.0f), 0.0f) << "outside: the nearest edge";
}

TEST_F(TerrainGround, RayDownHitsTheGroundAtItsInterpolatedHeightFacingUp) {
    auto& physics = engine.system<PhysicsSystem>();
    // Cell centres, points on the diagonals and off them, over the flat and the sloped part.
    for (const Vec2 xz : {Vec2(-20.0f, 0.0f), Vec2(4.1f, -7.3f), Vec2(11.25f, 1.25f), Vec2(20.9f, 12.2f),
                          Vec2(33.0f, -21.5f)}) {
        const Vec3 above(xz.x, 50.0f, xz.y);
        // Starting at y = 50 and running 100 m, the ray ends at y = -50, well below the lowest
        // ground.
        const auto hit = physics.raycast(above, -kUp, 100.0f, -1);
        ASSERT_TRUE(hit.has_value()) << xz.x << ", " << xz.y;
        EXPECT_EQ(&hit->object(), &ground);
        EXPECT_NEAR(hit->point.y, terrain->world_height_at(above), 1e-3f) << xz.x << ", " << xz.y;
        // In the sloping cells the ground rises at most about 0.2 m per metre, which gives a
        // normal with y near 0.98. A flipped triangle would show up as a negative value.
        EXPECT_GT(hit->normal.y, 0.9f);
    }
}

TEST_F(TerrainGround, NavigationMeshCoversTheFlatSquare) {
    scene.create_object("NavMesh").add_component<NavMeshSurface>().use_cache = false;
    auto& nav = engine.system<NavSystem>();
    ASSERT_TRUE(nav.ensure_built());
    // Column 4 and row 8 lie inside the flat square at z = -3. Adding 100 m to z passes the
    // ground's edge at z = 17 by far.
    const Vec3 on_square = sample_point(4, 8);
    EXPECT_TRUE(nav.mesh()->is_on_mesh(on_square, 0.5f));
    EXPECT_FALSE(nav.mesh()->is_on_mesh(on_square + Vec3(0.0f, 0.0f, 100.0f), 0.5f)) << "beyond the ground";
}

TEST(TerrainHeights, AWrongCountGivesFlatGroundAndSaysWhichObject) {
    Engine engine;
    Object& ground = engine.scenes().active_scene().create_object("Bad Ground");
    ground.set_active(false);
    auto& terrain = ground.add_component<Terrain>();
    // A 10 m side at 2.5 m spacing needs 5 samples, so 25 heights are expected and only three are
    // given.
    terrain.size_x = terrain.size_z = 10.0f;
    terrain.spacing = 2.5f;
    terrain.heights = {1.0f, 2.0f, 3.0f};
    // Must exist before the object is activated, because the complaint is logged during
    // activation.
    LogCapture log;
    ground.set_active(true);
    EXPECT_TRUE(log.contains("Bad Ground"));
    EXPECT_TRUE(log.contains("3 heights for a 5 x 5 grid"));
    EXPECT_FLOAT_EQ(terrain.height_at(1.0f, 1.0f), 0.0f);
    // The fallback still has the full 5 by 5 grid, so the collider keeps its size and only the
    // heights become 0.
    EXPECT_EQ(ground.get_component<MeshCollider>()->vertices.size(), 25u);
}

}  // namespace
}  // namespace rl
