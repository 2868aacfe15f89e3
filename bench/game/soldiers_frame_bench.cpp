// One mission frame with many soldiers in their routines on a real navigation mesh: how the
// frame's time splits between Detour's crowd (NavSystem's animate: crowd update and agents
// following it), Bullet's step and everything else, which is the soldiers' own work (senses,
// routines, animators, weapons, figures).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/game/soldier_field.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"

namespace rl::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// Notes the time the frame reaches it in the physics, pointer and animation phases. Registered
/// before and after a system, a pair of marks brackets exactly that system's work; between one
/// mark's pointer phase and its animation phase run the on_update hooks and the routines.
template <int N>
class PhaseMark : public EngineSystem {
public:
    explicit PhaseMark(Engine&) {}
    void physics_step(float) override { physics_at = Clock::now(); }
    void pointer_events() override { pointer_at = Clock::now(); }
    void animate(float) override { animate_at = Clock::now(); }
    Clock::time_point physics_at;
    Clock::time_point pointer_at;
    Clock::time_point animate_at;
};

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

constexpr int kWarmUpFrames = 120;

void BM_SoldiersFrame(benchmark::State& state) {
    SoldierField field;
    Engine& engine = field.engine();
    if (engine.find_system<PhysicsSystem>() != nullptr || engine.find_system<NavSystem>() != nullptr) {
        state.SkipWithError("physics or navigation was made before the phase marks; the split would be wrong");
        return;
    }
    // Systems run in the order they were made: mark, physics, mark, navigation, mark.
    auto& before_physics = engine.system<PhaseMark<0>>();
    engine.system<PhysicsSystem>();
    auto& after_physics = engine.system<PhaseMark<1>>();
    engine.system<NavSystem>();
    auto& after_crowd = engine.system<PhaseMark<2>>();
    field.build(static_cast<int>(state.range(0)));
    engine.run_frames(kWarmUpFrames);

    double frame_total = 0.0, crowd_total = 0.0, physics_total = 0.0, behaviour_total = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.frame();
        frame_total += micros(Clock::now() - start);
        crowd_total += micros(after_crowd.animate_at - after_physics.animate_at);
        physics_total += micros(after_physics.physics_at - before_physics.physics_at);
        behaviour_total += micros(after_physics.animate_at - after_physics.pointer_at);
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
