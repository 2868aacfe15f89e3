// The engine's hot paths: a named message against the virtual call it stands for, and a frame
// with many waiting routines when none is due against one when every one resumes.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflect.h"
#include "bench/engine/bench_targets.h"

namespace rl {
namespace {

using bench::Soldier;
using bench::Target;
using bench::Vehicle;

EngineSettings quiet_settings() {
    log::set_stderr(false);
    return {};
}

void BM_SendMessage(benchmark::State& state) {
    Engine engine(quiet_settings());
    Object& object = engine.scenes().active_scene().create_object("Soldier");
    Soldier& soldier = object.add_component<Soldier>();
    const NameId hit("Hit");
    for (auto _ : state) object.send_message(hit);
    benchmark::DoNotOptimize(soldier.hits);
}
BENCHMARK(BM_SendMessage);

void BM_DirectCall(benchmark::State& state) {
    Engine engine(quiet_settings());
    Object& object = engine.scenes().active_scene().create_object("Soldier");
    Soldier& soldier = object.add_component<Soldier>();
    Vehicle& vehicle = object.add_component<Vehicle>();
    Target* targets[] = {&soldier, &vehicle};
    benchmark::DoNotOptimize(targets);  // which one is called is not known here
    for (auto _ : state) {
        Target* target = targets[0];
        benchmark::DoNotOptimize(target);
        target->Hit();
    }
    benchmark::DoNotOptimize(soldier.hits);
}
BENCHMARK(BM_DirectCall);

class Host : public Component {};

Routine wait_forever(float seconds) {
    for (;;) co_await wait_seconds(seconds);
}

/// One frame of an otherwise empty scene whose host runs `state.range(0)` routines that each
/// wait `seconds` at a time.
void frame_with_routines(benchmark::State& state, float seconds) {
    Engine engine(quiet_settings());
    Host& host = engine.scenes().active_scene().create_object("Host").add_component<Host>();
    const NameId name("wait");
    for (std::int64_t i = 0; i < state.range(0); ++i) host.start_routine(name, wait_forever(seconds));
    engine.run_frames(2);
    for (auto _ : state) engine.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IdleRoutines(benchmark::State& state) { frame_with_routines(state, 1e9f); }
BENCHMARK(BM_IdleRoutines)->Arg(10000);

void BM_DueRoutines(benchmark::State& state) { frame_with_routines(state, 0.0f); }
BENCHMARK(BM_DueRoutines)->Arg(10000);

}  // namespace
}  // namespace rl
