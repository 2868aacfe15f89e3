// Navigation costs on a 120 × 120 m map with houses, walls and crates: building the mesh from
// scratch, and one crowd update of agents walking across it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "platform/engine/log.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"

namespace rl {
namespace {

constexpr float kHalfMap = 60.0f;

// Dropping 8 bits leaves 24, which a float holds exactly, so the factor lies in [0, 1). A draw of
// 2^31 becomes 2^23 / 2^24 = 0.5, the middle of the range.
float uniform(std::mt19937& random, float low, float high) {
    // mt19937's output is fixed by the standard, unlike the library's distributions.
    return low + (high - low) * static_cast<float>(random() >> 8) / static_cast<float>(1u << 24);
}

// The generator is local with a fixed seed, so repeated calls in one program return the same
// village: the build and crowd benchmarks share one map.
NavGeometry village() {
    NavGeometry geometry;
    geometry.add_ground(-kHalfMap, -kHalfMap, kHalfMap, kHalfMap);
    std::mt19937 random(44);
    // A house on most plots of a 12 m grid, turned a little, leaving lanes between them.
    for (float x = -48.0f; x <= 48.0f; x += 12.0f) {
        // Nine by nine plots; about a quarter stay empty. The widest house, 4 m half-extents
        // turned 20 degrees, reaches 5.13 m from its centre, which leaves at least 1.7 m between
        // neighbours.
        for (float z = -48.0f; z <= 48.0f; z += 12.0f) {
            if (uniform(random, 0.0f, 1.0f) < 0.25f) continue;
            const Vec3 half(uniform(random, 2.0f, 4.0f), uniform(random, 1.5f, 3.5f), uniform(random, 2.0f, 4.0f));
            // The centre is raised by the half-height, so the base rests on the ground.
            geometry.add_box({Vec3(x, half.y, z), half, angle_axis(uniform(random, -20.0f, 20.0f), kUp)});
        }
    }
    for (int i = 0; i < 60; ++i) {  // crates and low walls anywhere
        const Vec3 half(uniform(random, 0.4f, 2.5f), uniform(random, 0.3f, 1.0f), uniform(random, 0.4f, 1.0f));
        const Vec3 at(uniform(random, -55.0f, 55.0f), half.y, uniform(random, -55.0f, 55.0f));
        geometry.add_box({at, half, angle_axis(uniform(random, 0.0f, 180.0f), kUp)});
    }
    return geometry;
}

// Built on the first call and kept, since the library may run a benchmark function several times.
// There is no benchmark state here to report a failure to, hence the abort.
const NavMesh& village_mesh() {
    static const NavMesh mesh = [] {
        NavMeshResult result = NavMesh::build(village());
        if (!result) {
            log::error(result.error);
            std::abort();
        }
        return std::move(*result.mesh);
    }();
    return mesh;
}

// Guesses until one lands near walkable ground, so the mesh must have some near y = 0 or the loop
// does not end. The height test refuses the tops of crates, which are at least 0.6 m up.
Vec3 random_point(const NavMesh& mesh, std::mt19937& random) {
    for (;;) {
        const Vec3 guess(uniform(random, -kHalfMap, kHalfMap), 0.0f, uniform(random, -kHalfMap, kHalfMap));
        if (const auto point = mesh.nearest_point(guess, Vec3(0.5f, 1.0f, 0.5f)); point && point->y < 0.5f) return *point;
    }
}

// The geometry is made once, outside the timed loop, so only the mesh build is measured. The area
// and tile count come from the last build.
void build(benchmark::State& state, int threads) {
    const NavGeometry geometry = village();
    NavBuildSettings settings;
    settings.build_threads = threads;
    float area = 0.0f;
    int tiles = 0;
    for (auto _ : state) {
        NavMeshResult result = NavMesh::build(geometry, settings);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        area = result.mesh->walkable_area();
        tiles = result.mesh->tile_count();
        benchmark::DoNotOptimize(result);
    }
    state.counters["walkable_m2"] = area;
    state.counters["tiles"] = tiles;
    state.counters["boxes"] = static_cast<double>(geometry.boxes.size());
}

void BM_NavMeshBuild(benchmark::State& state) { build(state, 0); }
void BM_NavMeshBuildOneThread(benchmark::State& state) { build(state, 1); }

void BM_NavCrowdUpdate(benchmark::State& state) {
    const NavMesh& mesh = village_mesh();
    const int count = static_cast<int>(state.range(0));
    // Sized to the agent count, so there is a place for each one added below.
    NavCrowd crowd(mesh, {.max_agents = count});
    std::mt19937 random(7);
    std::vector<AgentId> agents;
    const NavAgentParams soldier{.speed = 6.0f, .acceleration = 60.0f};
    for (int i = 0; i < count; ++i) agents.push_back(crowd.add_agent(random_point(mesh, random), soldier));
    // Agents without a path get a new goal, which keeps the crowd busy however long the run. In
    // the timed loop the search for that goal is part of the measured cost.
    const auto keep_moving = [&] {
        for (const AgentId id : agents)
            if (!crowd.has_path(id)) crowd.set_destination(id, random_point(mesh, random));
    };
    // 120 steps of 1/60 s: two simulated seconds before timing starts.
    for (int frame = 0; frame < 120; ++frame) {  // past the first path searches
        keep_moving();
        crowd.update(1.0f / 60.0f);
    }
    double speed_sum = 0.0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        keep_moving();
        crowd.update(1.0f / 60.0f);
        // Reading the speeds is bookkeeping and stays off the clock.
        state.PauseTiming();
        for (const AgentId id : agents) speed_sum += length(crowd.velocity(id));
        samples += count;
        state.ResumeTiming();
    }
    state.counters["agents"] = count;
    // Averaged over agents and frames: 100 agents for 600 frames make 60,000 samples. Set against
    // the 6 m/s limit, it shows whether the crowd was really walking.
    state.counters["mean_speed"] = samples > 0 ? speed_sum / static_cast<double>(samples) : 0.0;
    state.counters["walkable_m2"] = mesh.walkable_area();
}

BENCHMARK(BM_NavCrowdUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavMeshBuildOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl
