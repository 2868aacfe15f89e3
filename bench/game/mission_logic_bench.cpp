// The game logic of a 100-soldier mission frame, headless and without the bot: the soldiers'
// senses and routines, the crowd, physics and every frame pass of the engine, nothing drawn.
// Its instructions per frame are counted by script/bench_instructions (callgrind).
#include <benchmark/benchmark.h>

#include "bench/game/logic_frames.h"
#include "bench/game/soldier_field.h"

namespace rl::bench {
namespace {

constexpr int kWarmUpFrames = 120;

void BM_MissionLogicFrame(benchmark::State& state) {
    SoldierField field;
    field.build(static_cast<int>(state.range(0)));
    field.engine().run_frames(kWarmUpFrames);
    for (auto _ : state) run_logic_frames(field.engine(), 1);
    state.counters["attacking"] = field.attacking();
}

// 600 frames: 10 s of play with the soldiers closing in and firing.
BENCHMARK(BM_MissionLogicFrame)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl::bench
