// From the main menu into the mission "1" and back, each way through the loading panel, as a
// player goes: load_ms is the background load from the request until the scene is ready (the
// panel reads "99%"), hitch_ms the longest single frame while it loads (the menu or mission
// must keep drawing meanwhile). Headless: the frames are the game's logic without drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game_types.h"
#include "game/menus/loading_text.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Switch {
    double load_ms = 0.0;
    double hitch_ms = 0.0;
    bool ok = false;
};

bool ready(Engine& engine) {
    for (loading_text* panel : engine.find_objects_of_type<loading_text>()) {
        const Text* label = panel->percentage_loaded.get();
        if (label != nullptr && (label->text == "99%" || label->text == "Done")) return true;
    }
    return false;
}

/// Asks the active scene's loading panel for `scene` and runs frames until it is the active one.
Switch switch_to(Engine& engine, const std::string& scene) {
    Switch s;
    loading_text* panel = nullptr;
    for (loading_text* p : engine.find_objects_of_type<loading_text>(true)) panel = p;
    if (panel == nullptr) return s;
    panel->object().set_active(true);
    panel->start_loading(scene);
    const auto start = Clock::now();
    bool was_ready = false;
    // Headless frames without drawing are quick: the limit is a time, not a number of frames.
    while (engine.scenes().active_scene().name() != scene && Clock::now() - start < std::chrono::seconds(20)) {
        const auto before = Clock::now();
        engine.frame();
        const auto after = Clock::now();
        if (!was_ready) {
            s.hitch_ms = std::max(s.hitch_ms, std::chrono::duration<double, std::milli>(after - before).count());
            was_ready = ready(engine);
            if (was_ready) s.load_ms = std::chrono::duration<double, std::milli>(after - start).count();
        }
    }
    s.ok = engine.scenes().active_scene().name() == scene;
    engine.run_frames(10);  // the new scene's first frames (its starts) belong to it, not to the load
    return s;
}

void BM_SceneSwitch(benchmark::State& state) {
    log::set_stderr(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ridgeline-scene-switch-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    auto prefs = Prefs::open_in_memory();
    prefs->set_int("language_selected", 1);
    AudioSystem::set_default_output(AudioOutput::silent);
    register_game_types();
    reset_game_statics();
    double load_ms = 0.0;
    double hitch_ms = 0.0;
    int loads = 0;
    {
        EngineSettings settings;
        settings.asset_root = RIDGELINE_SOURCE_ROOT "/assets";
        settings.data_dir = data;
        Engine engine(settings);
        engine.provide(*prefs);
        engine.scenes().set_real_time_loads(true);  // as in a window
        engine.scenes().load_now("1");  // fills the data folder's caches, as an earlier run would have
        engine.scenes().load_now("main_menu");
        engine.run_frames(2);
        for (auto _ : state) {
            for (const char* scene : {"1", "main_menu"}) {
                const Switch s = switch_to(engine, scene);
                if (!s.ok) {
                    state.SkipWithError((std::string("the loading panel did not reach ") + scene).c_str());
                    break;
                }
                load_ms += s.load_ms;
                hitch_ms = std::max(hitch_ms, s.hitch_ms);
                ++loads;
            }
        }
    }
    state.counters["load_ms"] = loads ? load_ms / loads : 0.0;
    state.counters["hitch_ms"] = hitch_ms;
    reset_game_statics();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SceneSwitch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace rl::bench
