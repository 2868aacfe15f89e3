// Query costs in a scene of 1,000 static boxes.
#include <benchmark/benchmark.h>

#include "platform/physics/physics_world.h"

namespace rl {
namespace {

// fill_grid() relies on this being 10 * 10 * 10; another count would no longer fill its cube.
constexpr int kBoxes = 1000;

/// 1,000 unit cubes in a row along +X, 2 apart: a ray along the row crosses every one.
void fill_row(PhysicsWorld& world) {
    for (int i = 0; i < kBoxes; ++i) {
        // The box takes half-extents, so 0.5 makes a unit cube. The layers cycle through 0 to 31,
        // and a query has to accept all of them to hit the whole row.
        world.add_collider(ShapeDesc::box(Vec3(0.5f)), Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f),
                           identity_rotation(), Vec3(1.0f), i % 32, nullptr);
    }
}

/// 10 x 10 x 10 cubes, 3 apart: a ray along one row crosses 10 of them.
void fill_grid(PhysicsWorld& world) {
    for (int i = 0; i < kBoxes; ++i) {
        // The index's digits are the cell: box 257 has x = 7, y = 5, z = 2 and stands at (21, 15,
        // 6).
        const Vec3 at(3.0f * static_cast<float>(i % 10), 3.0f * static_cast<float>(i / 10 % 10),
                      3.0f * static_cast<float>(i / 100));
        world.add_collider(ShapeDesc::box(Vec3(0.5f)), at, identity_rotation(), Vec3(1.0f), 0, nullptr);
    }
}

void BM_RaycastAll(benchmark::State& state) {
    PhysicsWorld world;
    fill_row(world);
    std::size_t hits = 0;
    for (auto _ : state) {
        // Slightly off the row's axis but inside the cubes' ±0.5. The last cube ends at x = 1998.5
        // and the ray at 2995, so all 1,000 are hit.
        const auto all = world.raycast_all(Vec3(-5.0f, 0.1f, 0.2f), kRight, 3000.0f, LayerMask::all());
        hits = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAll);

void BM_RaycastAllGrid(benchmark::State& state) {
    PhysicsWorld world;
    fill_grid(world);
    std::size_t hits = 0;
    for (auto _ : state) {
        // Runs through the row at y = 12, z = 15, whose cubes end at x = 27.5: 10 hits, with 990
        // boxes to be ruled out.
        const auto all = world.raycast_all(Vec3(-5.0f, 12.1f, 15.2f), kRight, 100.0f, LayerMask::all());
        hits = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAllGrid);

void BM_RaycastFirst(benchmark::State& state) {
    PhysicsWorld world;
    fill_row(world);
    for (auto _ : state) {
        // The same ray as BM_RaycastAll, but only one hit is wanted; the nearest face is 4.5 m
        // away.
        benchmark::DoNotOptimize(world.raycast(Vec3(-5.0f, 0.1f, 0.2f), kRight, 3000.0f, LayerMask::all()));
    }
}
BENCHMARK(BM_RaycastFirst);

void BM_SphereCastGrid(benchmark::State& state) {
    PhysicsWorld world;
    fill_grid(world);
    for (auto _ : state) {
        // Midway between four rows: the free gap in y runs from 12.5 to 14.5 and the sphere fills
        // 13.2 to 13.8, likewise in z. It touches nothing, so the cast goes its full length.
        benchmark::DoNotOptimize(world.sphere_cast(Vec3(-5.0f, 13.5f, 16.5f), 0.3f, kRight, 100.0f, LayerMask::all()));
    }
}
BENCHMARK(BM_SphereCastGrid);

}  // namespace
}  // namespace rl
