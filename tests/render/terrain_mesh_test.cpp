/*
 * Follows ground from a height function to the meshes that are drawn. HeightGrid samples the
 * function, terrain_occlusion derives shade from the grid, and make_terrain bakes that shade and
 * the slope colours into one mesh. make_terrain_chunks cuts the same grid into pieces with coarser
 * levels, among which terrain_level chooses by distance. Most of the tests share valley(), whose
 * round hollow offers flat, steep and sunken ground at known places. Grids and surface vertices
 * are stored row by row along X, which the index sums below rely on.
 */
#include "platform/render/terrain_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

TEST(HeightGrid, SamplesTheFunctionAndInterpolatesBetweenSamples) {
    // Five by three samples 2 m apart span 8 by 4 m, since there is one gap fewer than samples.
    const HeightGrid grid = HeightGrid::sample([](float x, float z) { return x + 10.0f * z; }, 2.0f, 5, 3);
    ASSERT_TRUE(grid.consistent());
    EXPECT_EQ(grid.size(), Vec2(8.0f, 4.0f));
    // Column 3 and row 2 stand for x = 6 and z = 4, hence 6 + 40.
    EXPECT_FLOAT_EQ(grid.at(3, 2), 6.0f + 40.0f);
    EXPECT_FLOAT_EQ(grid.height_at(3.0f, 1.0f), 3.0f + 10.0f);  // a plane stays a plane
    EXPECT_FLOAT_EQ(grid.height_at(-5.0f, 0.0f), 0.0f);         // outside: the edge
    EXPECT_FLOAT_EQ(grid.height_at(100.0f, 100.0f), 8.0f + 40.0f);
}

TEST(HeightGrid, NormalLeansAwayFromTheUphillSide) {
    const HeightGrid grid = HeightGrid::sample([](float x, float) { return 0.5f * x; }, 1.0f, 4, 4);
    const Vec3 n = grid.normal_at(1, 1);
    const Vec3 expected = glm::normalize(Vec3(-0.5f, 1.0f, 0.0f));
    EXPECT_NEAR(n.x, expected.x, 1e-5f);
    EXPECT_NEAR(n.y, expected.y, 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-5f);
    EXPECT_NEAR(length(grid.normal_at(0, 3)), 1.0f, 1e-5f);  // corners too
}

/// A 64 m square with a round valley in the middle and flat ground around it.
HeightGrid valley() {
    return HeightGrid::sample(
        [](float x, float z) {
            const float r = std::hypot(x - 32.0f, z - 32.0f);
            // A quarter cosine wave: -8 m in the middle, rising to 0 at 16 m, where it meets the
            // flat ground without a step.
            return r < 16.0f ? -8.0f * std::cos(r / 16.0f * 1.5707963f) : 0.0f;
        },
        1.0f, 65, 65);
}

TEST(TerrainOcclusion, OpenGroundIsClearAndAValleyFloorIsDark) {
    // The ground is level but not at height 0, so the result must come from height differences and
    // not from the height itself.
    const HeightGrid flat = HeightGrid::sample([](float, float) { return 3.0f; }, 1.0f, 9, 9);
    for (const float o : terrain_occlusion(flat, 4.0f)) EXPECT_FLOAT_EQ(o, 0.0f);

    const HeightGrid grid = valley();
    const std::vector<float> occlusion = terrain_occlusion(grid, 12.0f);
    ASSERT_EQ(occlusion.size(), grid.heights.size());
    const float floor = occlusion[32 * 65 + 32];
    // This sample lies about 42 m from the middle and so 26 m outside the rim, farther than the 12
    // passed in, and nothing may darken it.
    const float outside = occlusion[2 * 65 + 2];
    EXPECT_GT(floor, 0.3f);
    EXPECT_FLOAT_EQ(outside, 0.0f);
}

TEST(TerrainMesh, BakesSlopeColoursAndOcclusionIntoTheVertices) {
    const HeightGrid grid = valley();
    TerrainShading shading;
    // Pure green for flat and pure red for steep ground let each channel be read as the share of
    // its colour.
    shading.flat_color = {0, 1, 0, 1};
    shading.steep_color = {1, 0, 0, 1};
    const MeshData mesh = make_terrain(grid, shading);
    ASSERT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.vertex_count(), 65u * 65u);
    EXPECT_EQ(mesh.triangle_count(), 2u * 64u * 64u);
    const auto color = [&](int c, int r) { return mesh.colors[static_cast<std::size_t>(r) * 65 + c]; };
    EXPECT_FLOAT_EQ(color(2, 2).y, 1.0f);  // open flat ground: full grass
    EXPECT_FLOAT_EQ(color(2, 2).x, 0.0f);
    // Ten metres east of the middle the ground climbs about 0.65 m per metre, some 33 degrees.
    const Vec4 wall = color(32 + 10, 32);  // the valley's steep side
    EXPECT_GT(wall.x, wall.y);
    EXPECT_LT(color(32, 32).y, 0.8f);  // the floor is flat but shaded
    // Vertex 65 * 3 + 5 is column 5 of row 3, so z = 3 and the texture coordinate runs with x = 5.
    EXPECT_NEAR(mesh.positions[65 * 3 + 5].z, 3.0f, 1e-6f);
    EXPECT_NEAR(mesh.uvs[65 * 3 + 5].x, 5.0f / shading.uv_tile, 1e-6f);
}

TEST(TerrainMesh, TrianglesFaceUp) {
    const MeshData mesh = make_terrain(valley());
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) {
        const std::uint32_t* i = &mesh.indices[t * 3];
        // The cross product of two edges points out of the side the triangle faces, so a positive
        // y shows that its corners are listed in the order that faces the sky.
        const Vec3 face = cross(mesh.positions[i[1]] - mesh.positions[i[0]], mesh.positions[i[2]] - mesh.positions[i[0]]);
        ASSERT_GT(face.y, 0.0f) << "triangle " << t;
    }
}

TEST(TerrainChunks, OneLevelCoversTheWholeMeshWithSharedEdges) {
    const HeightGrid grid = valley();  // 64 x 64 cells
    const MeshData whole = make_terrain(grid);
    const std::vector<TerrainChunk> chunks = make_terrain_chunks(grid, {}, 24);
    ASSERT_EQ(chunks.size(), 9u);  // 24 + 24 + 16 cells along each side
    std::size_t triangles = 0;
    for (const TerrainChunk& chunk : chunks) {
        ASSERT_EQ(chunk.levels.size(), 1u);
        EXPECT_EQ(chunk.levels[0].validate(), "") << chunk.levels[0].name;
        triangles += chunk.levels[0].triangle_count();
    }
    EXPECT_EQ(triangles, whole.triangle_count());  // no skirts without coarser neighbours
    // The first chunk's east edge is the second chunk's west edge, vertex for vertex.
    const MeshData& first = chunks[0].levels[0];
    const MeshData& second = chunks[1].levels[0];
    EXPECT_FLOAT_EQ(chunks[0].bounds.max.x, chunks[1].bounds.min.x);
    // A chunk of 24 cells has 25 vertices in a row, so index 24 is the east end of its first row.
    // Positions and colours must match exactly, or a crack or a seam would show between the
    // chunks.
    EXPECT_EQ(first.positions[24], second.positions[0]);
    EXPECT_EQ(first.colors[24], second.colors[0]);
    EXPECT_EQ(chunks[8].levels[0].positions.back(), whole.positions.back());
}

TEST(TerrainChunks, CoarserLevelsKeepTheCornersAndHangOutwardSkirts) {
    const HeightGrid grid = valley();
    const std::vector<TerrainChunk> chunks = make_terrain_chunks(grid, {}, 32, 3);
    ASSERT_EQ(chunks.size(), 4u);
    const TerrainChunk& chunk = chunks[3];
    ASSERT_EQ(chunk.levels.size(), 3u);
    const float surface_low = chunk.bounds.min.y;
    for (std::size_t level = 0; level < 3; ++level) {
        const MeshData& mesh = chunk.levels[level];
        ASSERT_EQ(mesh.validate(), "") << mesh.name;
        // Each level halves the cells along a side: 33, 17 and 9 vertices for levels 0, 1 and 2.
        const std::size_t side = 32 / (1u << level) + 1;
        EXPECT_EQ(mesh.positions[0], chunk.levels[0].positions[0]) << "level " << level;
        EXPECT_EQ(mesh.positions[side * side - 1], chunk.levels[0].positions[33 * 33 - 1]) << "level " << level;
        // Two triangles per surface cell, then two per border cell on each of the four sides.
        // Level 2 has 8 cells a side, which gives 128 + 64 = 192.
        EXPECT_EQ(mesh.triangle_count(), 2 * (side - 1) * (side - 1) + 4 * 2 * (side - 1)) << "level " << level;
        const Vec3 centre = chunk.bounds.center();
        // Skirt triangles follow the surface ones, so the loop starts behind those.
        for (std::size_t t = 2 * (side - 1) * (side - 1); t < mesh.triangle_count(); ++t) {
            const std::uint32_t* i = &mesh.indices[t * 3];
            const Vec3 face = cross(mesh.positions[i[1]] - mesh.positions[i[0]], mesh.positions[i[2]] - mesh.positions[i[0]]);
            const Vec3 out = mesh.positions[i[0]] - centre;
            // A positive product of the horizontal parts means that the triangle faces away from
            // the chunk's centre, towards a viewer who looks at the gap from outside.
            ASSERT_GT(face.x * out.x + face.z * out.z, 0.0f) << "skirt triangle " << t << " of level " << level;
        }
        EXPECT_LE(mesh.bounds().min.y, surface_low + 1e-4f);
    }
}

TEST(TerrainChunks, LevelGrowsEachTimeTheDistanceDoubles) {
    const std::vector<TerrainChunk> chunks = make_terrain_chunks(valley(), {}, 32, 3);
    const TerrainChunk& chunk = chunks[0];  // x and z from 0 to 32
    // Viewing from the height of the chunk's centre leaves only the horizontal distance to its
    // edge: from z = 112 to the edge at z = 32 it is 80.
    const float y = chunk.bounds.center().y;
    EXPECT_EQ(terrain_level(chunk, {16, y, 16}, 50.0f), 0);   // above it
    EXPECT_EQ(terrain_level(chunk, {16, y, 80}, 50.0f), 0);   // 48 away
    EXPECT_EQ(terrain_level(chunk, {16, y, 112}, 50.0f), 1);  // 80 away
    EXPECT_EQ(terrain_level(chunk, {16, y, 160}, 50.0f), 2);  // 128 away
    EXPECT_EQ(terrain_level(chunk, {16, y, 9000}, 50.0f), 2); // no coarser level to give
}

TEST(TerrainMesh, BrokenGridGivesAMeshTheRendererRefuses) {
    HeightGrid grid = valley();
    // The grid still claims 65 by 65 samples but now holds ten. A single mesh reports this through
    // validate(), whereas the chunk builder returns an empty list.
    grid.heights.resize(10);
    const MeshData mesh = make_terrain(grid);
    EXPECT_NE(mesh.validate().find("terrain"), std::string::npos);
    EXPECT_TRUE(make_terrain_chunks(grid, {}, 32, 3).empty());
}

}  // namespace
}  // namespace rl
