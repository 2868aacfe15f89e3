// One frame of the real mission scene "1" drawn offscreen at 1280×720, through the engine's
// render system, as a player sees it at the start of the first mission (BM_RenderMissionFrame)
// and once the start button has been pressed, the rifle and hands in view
// (BM_RenderMissionFramePlaying), and then swinging round (BM_RenderMissionFramePanning: 6 degrees
// a frame, so the sun's view and its shadows are drawn anew every frame): with shadows
// and anti-aliasing (argument 1) and without them (0, the low-graphics setting), in one run.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/offscreen.h"
#include "game/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace rl {
namespace {

enum class Shot { start, playing, panning };

void render_mission_frame(benchmark::State& state, Shot shot) {
    bench::Offscreen gl(1280, 720);
    if (!gl.renderer) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    Renderer* renderer = gl.renderer.get();

    AudioSystem::set_default_output(AudioOutput::silent);
    register_game_types();
    {
        EngineSettings engine_settings;
        engine_settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        Engine engine(engine_settings);
        engine.scenes().load_now("1");
        RenderSystem& render = engine.system<RenderSystem>();
        const bool detailed = state.range(0) != 0;
        render.set_quality({.shadows = detailed, .antialiasing = detailed, .normal_maps = detailed});
        render.attach(renderer, {0, 0, 1280, 720});
        engine.run_frames(3);  // meshes uploaded, navigation built, first wave placed
        if (shot != Shot::start) {
            if (Object* gui = engine.find("GameUI")) gui->send_message("start_the_game");
            engine.run_frames(3);
        }
        Camera* camera = render.main_camera();
        for (auto _ : state) {
            if (shot == Shot::panning && camera) {
                camera->transform().set_rotation(euler(0.0f, 6.0f, 0.0f) * camera->transform().rotation());
            }
            renderer->reset_stats();
            render.render();
            renderer->finish();
        }
        state.counters["draws"] = renderer->stats().draw_calls;
        state.counters["shadow_draws"] = renderer->stats().shadow_draw_calls;
        state.counters["shadow_triangles"] = renderer->stats().shadow_triangles;
        state.counters["culled"] = renderer->stats().culled;
        state.counters["triangles"] = renderer->stats().triangles;
        render.attach(nullptr, {});
    }
    state.SetLabel(gl.window->gl_description());
}
void BM_RenderMissionFrame(benchmark::State& state) { render_mission_frame(state, Shot::start); }
void BM_RenderMissionFramePlaying(benchmark::State& state) { render_mission_frame(state, Shot::playing); }
void BM_RenderMissionFramePanning(benchmark::State& state) { render_mission_frame(state, Shot::panning); }
BENCHMARK(BM_RenderMissionFrame)->ArgName("shadows_aa")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMissionFramePlaying)->ArgName("shadows_aa")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMissionFramePanning)->ArgName("shadows_aa")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl
