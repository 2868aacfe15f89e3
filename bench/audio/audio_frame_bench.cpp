// The sound work of one frame with 64 soldiers' sources playing around a turning listener:
// their settings, positions, roll-off and panning handed to OpenAL Soft. The mixing itself is
// left out: the device is OpenAL Soft's loopback, which mixes only when asked, and it is asked
// outside the timed part, once a frame, so the sources stay alive and keep playing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_generator.h"
#include "platform/engine/engine.h"

namespace rl {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSources = 64;

void BM_AudioFrame(benchmark::State& state) {
    AudioSystem::set_default_output(AudioOutput::loopback);
    EngineSettings settings;
    settings.fixed_frame_time = kFrame;
    Engine engine(settings);
    register_types<AudioSource, AudioListener>();
    AudioSystem& audio = engine.system<AudioSystem>();
    if (audio.device().render_rate() == 0) {
        state.SkipWithError("OpenAL Soft's loopback device did not open");
        return;
    }
    Scene& scene = engine.scenes().active_scene();
    Object& ears = scene.create_object("Main Camera");
    ears.add_component<AudioListener>();

    NoiseBurstSettings shot = gunshot_settings(3);
    shot.seconds = 4.0f;
    const auto clip = generate_noise_burst("shot", shot);
    std::vector<Object*> soldiers;
    for (int i = 0; i < kSources; ++i) {
        Object& soldier = scene.create_object("Soldier" + std::to_string(i));
        AudioSource& source = soldier.add_component<AudioSource>();
        source.spatial_blend = 1.0f;
        source.rolloff = 1;
        source.max_distance = 150.0f;
        source.loop = true;
        source.set_clip(clip);
        source.play();
        soldiers.push_back(&soldier);
    }
    engine.run_frames(2);

    double audio_total = 0.0;
    int frame = 0;
    for (auto _ : state) {
        // The soldiers walk and the player turns, so every source is placed anew.
        const float t = static_cast<float>(frame++) * kFrame;
        ears.transform().set_rotation(euler(0.0f, 20.0f * t, 0.0f));
        for (int i = 0; i < kSources; ++i) {
            const float angle = 0.1f * static_cast<float>(i) + 0.3f * t;
            const float reach = 10.0f + 2.0f * static_cast<float>(i);
            soldiers[static_cast<std::size_t>(i)]->transform().set_position({reach * std::cos(angle), 0.0f, reach * std::sin(angle)});
        }
        const Clock::time_point start = Clock::now();
        audio.audio(kFrame);
        audio_total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        benchmark::DoNotOptimize(audio.device().render(735));
    }
    state.counters["audio_us"] = audio_total / static_cast<double>(state.iterations());
    state.counters["sources"] = kSources;
    AudioSystem::set_default_output(AudioOutput::automatic);
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl
