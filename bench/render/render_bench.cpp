// Frame costs under the driver at hand (Mesa's llvmpipe on a machine without a GPU).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/offscreen.h"
#include "bench/render/mission_scene.h"
#include "platform/engine/log.h"
#include "platform/render/font.h"

namespace rl {
namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

// Times whole frames of the mission scene. The scene is built and uploaded before the loop, so
// only drawing is measured.
void BM_RenderVillageFrame(benchmark::State& state) {
    bench::Offscreen gl(kFrameWidth, kFrameHeight);
    // Without a renderer the benchmark is reported as skipped, with the reason, before anything
    // uses it.
    if (!gl.renderer) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    Renderer& renderer = *gl.renderer;
    const bench::MissionScene scene(renderer);
    const Viewport view{0, 0, kFrameWidth, kFrameHeight};
    for (auto _ : state) {
        // Cleared in each iteration so that the counters read after the loop describe the last
        // frame, not a sum over all of them.
        renderer.reset_stats();
        renderer.begin_frame(scene.camera(), scene.lighting(), view);
        scene.draw(renderer);
        renderer.end_frame();
        // Inside the loop so that the time spent completing the frame is counted too.
        renderer.finish();
    }
    // Terrain chunks count as one object each, whatever their detail level.
    state.counters["objects"] = scene.object_count();
    state.counters["draws"] = renderer.stats().draw_calls;
    state.counters["culled"] = renderer.stats().culled;
    state.counters["triangles"] = renderer.stats().triangles;
    state.SetLabel(gl.window->gl_description());
}
BENCHMARK(BM_RenderVillageFrame)->Unit(benchmark::kMillisecond);

void BM_RenderOverlayText(benchmark::State& state) {
    bench::Offscreen gl(kFrameWidth, kFrameHeight);
    if (!gl.renderer) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    Renderer& renderer = *gl.renderer;
    // Loaded before the loop, so opening the font is not timed.
    const FontHandle font = renderer.load_font(kDefaultFontPath, gl.error);
    const Viewport view{0, 0, kFrameWidth, kFrameHeight};
    for (auto _ : state) {
        renderer.begin_overlay(view);
        for (int line = 0; line < 20; ++line) {
            // The lines step down by 30 from y = 700 to y = 130, so all 20 start within the 720
            // high frame.
            renderer.draw_text(font, "Level 7  Coins 1250  Ammo 5/20  Enemies left 12", {20.0f, 700.0f - line * 30.0f},
                               22, {1, 1, 1, 1});
        }
        renderer.end_overlay();
        renderer.finish();
    }
}
BENCHMARK(BM_RenderOverlayText)->Unit(benchmark::kMillisecond);

// Needs no renderer: sampling the height formula and building the mesh are both timed, with no
// upload.
void BM_BuildMissionTerrain(benchmark::State& state) {
    for (auto _ : state) {
        const MeshData mesh = make_terrain(bench::MissionScene::ground());
        // Keeps the compiler from dropping the mesh as an unused result.
        benchmark::DoNotOptimize(mesh.positions.data());
    }
}
BENCHMARK(BM_BuildMissionTerrain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl
