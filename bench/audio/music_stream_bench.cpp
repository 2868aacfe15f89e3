// What streaming the mission's music costs: decoding its Ogg Vorbis file in the pieces the
// sound queue asks for, measured per 60 Hz frame of music played.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/audio/sound_stream.h"

namespace rl {
namespace {

constexpr double kFrameMicros = 1e6 / 60.0;

void BM_StreamedMusicDecode(benchmark::State& state) {
    const auto track = SoundClip::open(std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "assets/audio/music/mission.ogg");
    if (!track->streamed()) {
        state.SkipWithError("the mission music is no longer streamed");
        return;
    }
    SoundStream stream(track);
    const auto piece = static_cast<std::size_t>(state.range(0));
    std::vector<std::int16_t> buffer(piece * static_cast<std::size_t>(track->channels()));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(stream.read(buffer, true));
        benchmark::DoNotOptimize(buffer.data());
    }
    const double piece_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    // Pieces decoded per game frame: the sample rate over 60, over the piece's frames.
    const double per_frame_us = piece_us * track->sample_rate() / 60.0 / static_cast<double>(piece);
    state.counters["decode_us_per_frame"] = per_frame_us;
    state.counters["frame_share_pct"] = per_frame_us / kFrameMicros * 100.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(piece));
}
BENCHMARK(BM_StreamedMusicDecode)->Arg(8192)->Arg(735)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl
