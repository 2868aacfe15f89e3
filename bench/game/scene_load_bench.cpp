// Loading the mission scene "1" against parsing its file: BM_SceneLoad is the whole load with the
// data folder's caches warm (objects, components, terrain, colliders, the navigation mesh and the
// first wave), BM_SceneParse the JSON parse of the same file alone. Headless: nothing draws.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/game_types.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_document.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl::bench {
namespace {

const std::filesystem::path kAssets = RIDGELINE_SOURCE_ROOT "/assets";

void BM_SceneParse(benchmark::State& state) {
    std::ifstream in(kAssets / "scenes/1.scene.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string contents = text.str();
    for (auto _ : state) {
        std::string error;
        auto doc = JsonDocument::parse(contents, "1.scene.json", error);
        if (!doc) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * contents.size()));
}
BENCHMARK(BM_SceneParse)->Unit(benchmark::kMillisecond);

void BM_SceneLoad(benchmark::State& state) {
    log::set_stderr(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ridgeline-scene-load-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string empty = (data / "empty.scene.json").string();
    std::ofstream(empty) << R"({"objects": []})";
    auto prefs = Prefs::open_in_memory();
    AudioSystem::set_default_output(AudioOutput::silent);
    register_game_types();
    reset_game_statics();
    {
        EngineSettings settings;
        settings.asset_root = kAssets;
        settings.data_dir = data;
        Engine engine(settings);
        engine.provide(*prefs);
        engine.scenes().load_now("1");  // fills the caches
        for (auto _ : state) {
            state.PauseTiming();
            engine.scenes().load_now(empty);  // the mission's unloading is not timed
            state.ResumeTiming();
            engine.scenes().load_now("1");
        }
    }
    reset_game_statics();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rl::bench
