#include "app/game_app.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/automation.h"
#include "app/desktop_services.h"
#include "app/display_options.h"
#include "app/game_window.h"
#include "app/window_memory.h"
#include "app/journey_bot.h"
#include "app/mission_bot.h"
#include "app/start_prompt.h"
#include "game/game_types.h"
#include "game/mission/bullet_cam.h"
#include "game/mission/game_manager.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "game/mission/mission_summary.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"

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

/// Runs frames until the budget is spent, the game quits or the run is interrupted. A window
/// runs in real time; a headless run (or one that takes a screenshot, or one with --fixed-step)
/// steps the fixed frame time.
void run_frames(Engine& engine, const AppOptions& options, GameWindow* window, StartPrompt* prompt, Automation* automation) {
    const long long budget = frame_budget(options, engine.settings().fixed_frame_time);
    DisplayOptions display(engine, window);
    auto last = std::chrono::steady_clock::now();
    for (long long frame = 0; budget < 0 || frame < budget; ++frame) {
        if (interrupted || engine.application().quit_requested()) break;
        if (automation && !automation->before_frame()) break;
        if (prompt) prompt->before_frame();
        display.before_frame();
        if (!options.screenshot.empty() && frame == budget - 1) {
            engine.system<RenderSystem>().request_screenshot(options.screenshot);
        }
        if (window && options.screenshot.empty() && !options.fixed_step) {
            const auto now = std::chrono::steady_clock::now();
            engine.frame(std::min(0.1f, std::chrono::duration<float>(now - last).count()));
            last = now;
        } else {
            engine.frame();
        }
        if (window) window->present();
        if (automation) automation->after_frame();
    }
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

GraphicsQuality chosen_graphics(const AppOptions& options, const Prefs& prefs) {
    const bool low = options.low_graphics || prefs.get_int(kLowGraphicsSetting, 0) == 1;
    return {.shadows = !low, .antialiasing = !low, .normal_maps = !low};
}

int run_game(const AppOptions& options) {
    const std::filesystem::path data = data_folder(options);
    std::error_code error;
    std::filesystem::create_directories(data, error);
    errno = 0;
    if (!error && !log::open_file(data / "ridgeline.log")) error = std::error_code(errno ? errno : EACCES, std::generic_category());
    if (error) {
        log::warning("cannot write the log file in " + data.string() + " (" + error.message() +
                     "); logging to standard error only. Use --data-dir to choose a writable folder.");
    }
    // Headless runs repeat exactly: no sound device, whose clock would drive the sound timing.
    if (options.headless) AudioSystem::set_default_output(AudioOutput::silent);

    EngineSettings settings;
    settings.asset_root = options.assets_dir.empty() ? default_assets() : std::filesystem::path(options.assets_dir);
    settings.data_dir = data;
    settings.seed = options.seed;
    Engine engine(settings);
    Prefs& prefs = engine.provide(Prefs::open(data / "settings.db"));
    engine.application().set_debug_build(options.dev);
    engine.application().set_internet_reachable(!options.offline);
    install_desktop_services(engine, options);
    // A window's frames run in real time and go on while a scene is parsed; fixed-step runs
    // (headless, screenshots) wait for it, so that they repeat exactly.
    engine.scenes().set_real_time_loads(!options.headless && options.screenshot.empty());
    engine.provide(std::make_unique<BulletCamChoice>(BulletCamChoice{bullet_cam_wanted(options)}));
    register_game_types();
    GameManager::level_no = options.level;
    if (options.bot && options.level > 1 && !prefs.has_key(keys::kTutFirstLevel)) {
        log::info("bot: the first-run tutorial is marked done so that level " + std::to_string(options.level) + " plays its waves");
        prefs.set_int(keys::kTutFirstLevel, 1);
    }

    // Standard output carries only the automation's answers; the summary then goes to the log.
    // Made before the scene loads, so that what the scene does at once is reported.
    std::ifstream commands_file;
    std::unique_ptr<Automation> automation;
    if (!options.automate.empty()) {
        if (options.automate != "-") commands_file.open(options.automate);
        if (options.automate != "-" && !commands_file) {
            log::error("cannot read the automation commands in " + options.automate);
            return 1;
        }
        // A window keeps drawing while it waits for a typed command; a headless run waits.
        auto input = options.automate != "-" ? CommandInput::blocking(commands_file)
                     : options.headless      ? CommandInput::blocking(std::cin)
                                             : CommandInput::background_stdin();
        automation = std::make_unique<Automation>(engine, std::move(input), std::cout);
    }

    try {
        engine.scenes().load_now(options.scene);
    } catch (const std::exception& e) {
        log::error(e.what());
        return 1;
    }

    std::unique_ptr<GameWindow> window;
    engine.system<RenderSystem>().set_quality(chosen_graphics(options, prefs));
    if (!options.headless) {
        std::string error;
        const bool fullscreen = options.fullscreen || options::kFullscreen.read_flag(prefs);
        window = GameWindow::open(engine, chosen_window_size(options, load_window_size(data)), fullscreen, error);
        if (!window) {
            log::error(error);
                return 1;
        }
    }

    // A window starts the mission from the keyboard too, and says how where the canvas does not.
    std::unique_ptr<StartPrompt> prompt;
    if (window && !options.bot) prompt = std::make_unique<StartPrompt>(engine);

    if (options.touch) {
        engine.system<InputSystem>().set_touch_emulation(true);
        if (Object* controls = engine.scenes().active_scene().find("TouchControls")) controls->set_active(true);
    }

    // Made after the scene load, so that in each frame the bot's controls follow the desktop
    // controls' (systems run in the order they were made). From the menus the bot goes the whole
    // way and exits through the main menu; put straight into a mission, a headless run ends with it.
    const bool journey = options.bot && (options.levels > 0 || options.scene == scenes::kStartup ||
                                         options.scene == scenes::kMainMenu);
    std::ostream& report = options.automate.empty() ? std::cout : std::cerr;
    if (options.bot) engine.system<MissionBot>().set_quit_when_decided(options.headless && !journey);
    JourneyBot* journey_bot = nullptr;
    if (journey) {
        journey_bot = &engine.system<JourneyBot>();
        journey_bot->set_report(report);
        journey_bot->set_missions(options.levels > 0 ? options.levels : options.headless ? 1 : 0);
    }

    std::signal(SIGINT, on_interrupt);
    std::signal(SIGTERM, on_interrupt);
    run_frames(engine, options, window.get(), prompt.get(), automation.get());
    automation.reset();
    engine.services().reach_safe_point();  // quitting: the stored settings reach the disk
    const bool screenshot_failed =
        !options.screenshot.empty() && !engine.system<RenderSystem>().screenshot_written();
    prompt.reset();
    if (window) save_window_size(data, window->windowed_size());
    window.reset();
    // The bot takes a mission's line as its end panel shows, before its next button leaves it.
    std::string summary = options.bot ? engine.system<MissionBot>().summary() : std::string();
    if (journey_bot) summary = journey_bot->run_line();
    if (summary.empty()) summary = mission_summary(engine);
    if (options.automate.empty()) std::cout << summary << std::endl;
    else log::info(summary);
    log::close_file();
    return screenshot_failed ? 1 : 0;
}

}  // namespace rl
