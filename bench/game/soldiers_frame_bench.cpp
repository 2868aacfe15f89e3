// One mission frame with many soldiers in their routines on a real navigation mesh: how the
// frame's time splits between Detour's crowd (NavSystem's animate: crowd update and agents
// following it), Bullet's step and everything else, which is the soldiers' own work (senses,
// routines, animators, weapons, figures).
#include <benchmark/benchmark.h>

#include "bench/game/phase_marks.h"
#include "bench/game/soldier_field.h"

namespace rl::bench {
namespace {

constexpr int kWarmUpFrames = 120;

void BM_SoldiersFrame(benchmark::State& state) {
    SoldierField field;
    Engine& engine = field.engine();
    if (engine.find_system<PhysicsSystem>() != nullptr || engine.find_system<NavSystem>() != nullptr) {
        state.SkipWithError("physics or navigation was made before the phase marks; the split would be wrong");
        return;
    }
    const PhysicsAndCrowdMarks marks(engine);
    field.build(static_cast<int>(state.range(0)));
    engine.run_frames(kWarmUpFrames);

    double frame_total = 0.0, crowd_total = 0.0, physics_total = 0.0, behaviour_total = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.frame();
        frame_total += micros(Clock::now() - start);
        crowd_total += marks.crowd_us();
        physics_total += marks.physics_us();
        behaviour_total += marks.behaviour_us();
    }
    const double n = static_cast<double>(state.iterations());
    const double soldiers = frame_total - crowd_total - physics_total;
    state.counters["frame_us"] = frame_total / n;
    state.counters["crowd_us"] = crowd_total / n;
    state.counters["physics_us"] = physics_total / n;
    state.counters["soldiers_us"] = soldiers / n;
    // Of that: the on_update hooks and routines (senses, idle and attack routines, weapons).
    state.counters["behaviour_us"] = behaviour_total / n;
    state.counters["soldiers_per_crowd"] = crowd_total > 0.0 ? soldiers / crowd_total : 0.0;
    state.counters["attacking"] = field.attacking();
    state.counters["shots_at_player"] = field.shots_at_player();
}

// 1200 frames: 20 s of play, from the soldiers noticing the player to their closing in and firing.
BENCHMARK(BM_SoldiersFrame)->Arg(100)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl::bench
