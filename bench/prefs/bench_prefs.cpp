// Cost of one committed settings write to a real file, and of a cached read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/prefs.h"

namespace {

/// A settings file in a fresh temporary folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rl-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path file() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

/// A store holding about as many keys as the game's catalogue (a few hundred).
void fill_like_the_game(rl::Prefs& prefs) {
    for (int weapon = 1; weapon <= 40; ++weapon) {
        for (const char* stat : {"clipsize", "damage", "zoom"})
            prefs.set_int("weapon_" + std::to_string(weapon) + "_" + stat, 1);
        prefs.set_int("weapons_unlocked_" + std::to_string(weapon), 0);
    }
    prefs.set_float("music_value", 0.5f);
    prefs.set_string("Music", "no");
    prefs.set_int("total_coins", 10);
}

void BM_PrefsWrite(benchmark::State& state) {
    const BenchFolder folder;
    const auto prefs = rl::Prefs::open(folder.file());
    if (!prefs->is_persistent()) {
        state.SkipWithError("cannot make a settings file in the temporary folder");
        return;
    }
    fill_like_the_game(*prefs);
    int coins = 0;
    for (auto _ : state) prefs->set_int("total_coins", ++coins);  // a new value, so each one is committed
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
    const BenchFolder folder;
    const auto prefs = rl::Prefs::open(folder.file());
    fill_like_the_game(*prefs);
    for (auto _ : state) benchmark::DoNotOptimize(prefs->get_int("weapon_17_damage"));
}
BENCHMARK(BM_PrefsRead);

}  // namespace
