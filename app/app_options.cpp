#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace rl {

namespace {
constexpr const char* kVersion = "Ridgeline '44 0.1.0";
}

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    AppOptions o;
    CLI::App cli{"Ridgeline '44: a Second World War sniper game.", "ridgeline"};
    cli.set_version_flag("--version", kVersion);
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time of 1/60 s");
    cli.add_option("--scene", o.scene, "Scene to start: a name under assets/scenes/ or a scene file path");
    cli.add_option("--level", o.level, "Level to play (1 to 520)")->check(CLI::Range(1, 520));
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.data_dir, "Folder for stored settings and logs");
    cli.add_option("--assets", o.assets_dir, "The game's assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "With --frames: write the last frame to this PNG file");
    cli.add_flag("--touch", o.touch, "Touch-screen play: show the on-screen controls; the mouse acts as a finger");
    cli.add_flag("--bot", o.bot, "Play by itself: press the start button after a second, then aim at soldiers in sight and fire");
    cli.add_flag("--dev", o.dev, "Debug build: ad network test mode and the release flag forced on");
    cli.add_flag("--offline", o.offline, "No network: ads and downloads are skipped");
    cli.add_option("--automate", o.automate, "Read JSON commands from this file ('-': standard input), one per line; answer each on standard output")
        ->check(CLI::ExistingFile | CLI::IsMember({"-"}));

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    ParsedOptions parsed;
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.output = cli.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.output = kVersion;
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exit_code = 2;
        parsed.output = std::string("ridgeline: ") + e.what() + "\nRun 'ridgeline --help' for the options.";
        return parsed;
    }
    if (o.frames && o.seconds) {
        parsed.exit_code = 2;
        parsed.output = "ridgeline: give --frames or --seconds, not both.";
        return parsed;
    }
    if (!o.screenshot.empty() && !o.frames) {
        parsed.exit_code = 2;
        parsed.output = "ridgeline: --screenshot needs --frames (the frame to write).";
        return parsed;
    }
    if (!o.screenshot.empty() && o.headless) {
        parsed.exit_code = 2;
        parsed.output = "ridgeline: --screenshot needs a window; leave out --headless (use xvfb-run without a display).";
        return parsed;
    }
    parsed.options = o;
    return parsed;
}

}  // namespace rl
