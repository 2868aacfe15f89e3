#include "app/game_app.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "game/game_types.h"
#include "game/mission/game_manager.h"
#include "game/mission/mission_summary.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

volatile std::sig_atomic_t interrupted = 0;
void on_interrupt(int) { interrupted = 1; }

std::filesystem::path default_assets() {
    if (const char* env = std::getenv("RIDGELINE_ASSETS")) return env;
    return RIDGELINE_ASSET_DIR;
}

/// Frames to run: from --frames or --seconds; -1 runs until the game quits or is interrupted.
long long frame_budget(const AppOptions& o, float frame_time) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<long long>(*o.seconds / frame_time + 0.5);
    return -1;
}

}  // namespace

std::filesystem::path data_folder(const AppOptions& options) {
    if (!options.data_dir.empty()) return options.data_dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ridgeline";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "ridgeline";
    }
    return std::filesystem::current_path() / "ridgeline-data";
}

int run_game(const AppOptions& options) {
    const std::filesystem::path data = data_folder(options);
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error || !log::open_file(data / "ridgeline.log")) {
        log::warning("cannot write the log file in " + data.string() + " (" + error.message() +
                     "); logging to standard error only. Use --data-dir to choose a writable folder.");
    }
    std::unique_ptr<Prefs> prefs = Prefs::open(data / "settings.db");
    Prefs::set_current(prefs.get());

    if (!options.headless) log::info("The game window comes in a later version; running headless.");

    EngineSettings settings;
    settings.asset_root = options.assets_dir.empty() ? default_assets() : std::filesystem::path(options.assets_dir);
    settings.data_dir = data;
    settings.seed = options.seed;
    Engine engine(settings);
    engine.application().set_debug_build(options.dev);
    engine.application().set_internet_reachable(!options.offline);
    register_game_types();
    GameManager::level_no = options.level;

    try {
        engine.scenes().load_now(options.scene);
    } catch (const std::exception& e) {
        log::error(e.what());
        Prefs::set_current(nullptr);
        return 1;
    }

    std::signal(SIGINT, on_interrupt);
    std::signal(SIGTERM, on_interrupt);
    const long long budget = frame_budget(options, settings.fixed_frame_time);
    for (long long frame = 0; budget < 0 || frame < budget; ++frame) {
        if (interrupted || engine.application().quit_requested()) break;
        engine.frame();
    }
    std::cout << mission_summary(engine) << std::endl;
    Prefs::set_current(nullptr);
    log::close_file();
    return 0;
}

}  // namespace rl
