/*
 * Turns the argument list of the ridgeline executable into either a filled AppOptions or a text
 * and an exit code to leave with. CLI11 reads the options into the fields, with the validators
 * below checking one value at a time while it is still text. Rules that tie two options together
 * are checked by hand after the parse has succeeded. A result whose options are empty tells the
 * caller to exit, with code 0 for help and version and 2 for a wrong option.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "game/state/scene_names.h"

namespace rl {

namespace {
// Serves both the --version flag and the output returned when that flag ends the parse, so the two
// cannot differ.
constexpr const char* kVersion = "Ridgeline '44 0.1.0";
// Longest runs the command line accepts: a little over eleven days of game time.
constexpr long long kMostFrames = 60'000'000;
// Matches the frame limit: 60'000'000 frames of 1/60 s are 1'000'000 s, about 11.6 days. Change
// the two together.
constexpr double kMostSeconds = 1'000'000.0;

/// A whole number from `min` to `max`, said with those limits when it is not.
CLI::Validator whole_number(long long min, long long max) {
    // CLI11 takes an empty string from a validator as "accepted" and other text as the error
    // message. The empty description keeps the limits out of the help text.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            // from_chars stops at the first character that does not belong to the number, so
            // "12abc" gives 12 with stop at the 'a'. The test for stop == end is what refuses it.
            // Empty text and a value too large for long long come back as an error in problem.
            const auto [stop, problem] = std::from_chars(text.data(), end, value);
            if (problem == std::errc() && stop == end && value >= min && value <= max) return {};
            return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" +
                   text + "'";
        },
        "", "whole_number");
}

/// A number above 0 and at most `max`; "nan", "inf" and the like are refused.
CLI::Validator positive_number(double max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, problem] = std::from_chars(text.data(), end, value);
            // from_chars reads "inf" and "nan" as valid doubles, which is why isfinite is asked as
            // well. An exponent form such as "1e3" passes as 1000.
            if (problem == std::errc() && stop == end && std::isfinite(value) && value > 0.0 && value <= max) return {};
            std::ostringstream limit;
            // Fixed notation keeps the largest limit readable: 1000000 instead of 1e+06. A limit
            // with a fraction would show three decimals, 0.5 as 0.500.
            limit << std::fixed << std::setprecision(max == std::floor(max) ? 0 : 3) << max;
            return "must be a number above 0 and at most " + limit.str() + ", not '" + text + "'";
        },
        "", "positive_number");
}

// Splits at the first 'x' and needs both halves to be whole numbers with nothing left over:
// "1280x720" gives 1280 and 720, while "1280x720x2", "x720" and "1280x" give nullopt. The range is
// not checked here, so "-5x10" parses; window_size_allowed has to follow.
std::optional<WindowSize> parse_window_size(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    WindowSize size;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto width = std::from_chars(begin, begin + x, size.width);
    const auto height = std::from_chars(begin + x + 1, end, size.height);
    // Each half must have been read up to its own end: the width up to the 'x', the height up to
    // the end of the text.
    if (width.ec != std::errc() || width.ptr != begin + x || height.ec != std::errc() || height.ptr != end) {
        return std::nullopt;
    }
    return size;
}

// Writes the form parse_window_size reads, so a limit shown in the message can be typed back as it
// stands.
std::string size_text(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

/// WIDTHxHEIGHT within the window limits.
CLI::Validator window_size() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<WindowSize> size = parse_window_size(text);
            // The optional is tested first, so text that did not parse never reaches the range
            // check.
            if (size && window_size_allowed(*size)) return {};
            return "must be WIDTHxHEIGHT from " + size_text(kSmallestWindow) + " to " + size_text(kLargestWindow) +
                   " (as 1280x720), not '" + text + "'";
        },
        "WxH", "window_size");
}

// Leaves options empty, which is the caller's sign to exit; a caller here must return the result
// at once.
ParsedOptions refused(const std::string& why) {
    ParsedOptions parsed;
    parsed.exit_code = 2;
    parsed.output = "ridgeline: " + why;
    return parsed;
}
}  // namespace

// The limits themselves are allowed, and each side is held against its own limit: 320x240 passes,
// 240x320 does not because its width is below 320.
bool window_size_allowed(WindowSize size) {
    return size.width >= kSmallestWindow.width && size.height >= kSmallestWindow.height &&
           size.width <= kLargestWindow.width && size.height <= kLargestWindow.height;
}

// Expects the arguments without the program name, since CLI11 would take that as one more
// argument.
ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    // CLI11 holds references to these fields and writes into them during the parse, so o must live
    // as long as cli. An option left out keeps the default from AppOptions.
    AppOptions o;
    CLI::App cli{"Ridgeline '44: a Second World War sniper game.", "ridgeline"};
    cli.set_version_flag("--version", kVersion);
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time of 1/60 s");
    cli.add_option("--scene", o.scene, "Scene to start: a name under assets/scenes/ or a scene file path");
    cli.add_option("--level", o.level, "Level to play (1 to 520)")->check(CLI::Range(1, 520));
    // The upper limit lies below the largest 32-bit int, so a number that passes the check also
    // fits the int in o.frames.
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(whole_number(1, kMostFrames));
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(positive_number(kMostSeconds));
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.data_dir, "Folder for stored settings and logs");
    cli.add_option("--assets", o.assets_dir, "The game's assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "With --frames: write the last frame to this PNG file");
    cli.add_flag("--touch", o.touch, "Touch-screen play: show the on-screen controls; the mouse acts as a finger");
    cli.add_flag("--bot", o.bot, "Play by itself as a person would: answer the consent question, pick a language, start the newest level and win it through the player's controls (seek out the soldiers, aim, fire, reload, take cover, use medic kits and air strikes), press next, and so on; headless runs quit after one mission unless --levels says more");
    // As 0 is refused here, a levels value of 0 can stand for "option left out".
    cli.add_option("--levels", o.levels, "With --bot: the number of missions to play, then exit through the main menu")
        ->check(whole_number(1, 100000));
    cli.add_flag("--dev", o.dev, "Debug build: ad network test mode and the release flag forced on");
    cli.add_flag("--offline", o.offline, "No network: ads and downloads are skipped");
    // The two validators are joined with "or", so "-" passes without a file of that name.
    cli.add_option("--automate", o.automate, "Read JSON commands from this file ('-': standard input), one per line; answer each on standard output")
        ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
    // Kept as text until the parse is over and converted afterwards; like o, it has to outlive the
    // parse.
    std::string window;
    cli.add_option("--window", window, "Window size in screen points, as 1280x720 (remembered for the next run)")
        ->check(window_size());
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 switches)");
    cli.add_flag("--low-graphics", o.low_graphics,
                 "Shadows, anti-aliasing and normal maps off, for slow machines (the stored setting opt_low_graphics = 1 does it on every run)");
    cli.add_flag("--fixed-step", o.fixed_step,
                 "Step a fixed frame time of 1/60 s in a window too, so a run under --automate repeats frame for frame (for pictures)");
    cli.add_flag("--bullet-cam", o.bullet_cam, "Play the slow-motion bullet camera on the last kill of a level, even headless");
    cli.add_flag("--no-bullet-cam", o.no_bullet_cam, "No slow-motion bullet camera on the last kill of a level");

    // CLI11's vector overload takes arguments from the back, so the list is turned round: --level
    // 3 goes in as "3", "--level".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    ParsedOptions parsed;
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // the general one; otherwise --help would end with exit code 2.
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
    // The validator has already accepted this text, so the second parse gives a size.
    if (!window.empty()) o.window = parse_window_size(window);
    if (o.scene.empty()) o.scene = scenes::kStartup;
    if (cli.count("--levels") > 0 && !o.bot) return refused("--levels needs --bot (the missions the bot plays).");
    // An empty data_dir normally means the usual folder. The count tells an empty value that was
    // typed, as from an unset shell variable, from an option left out.
    if (cli.count("--data-dir") > 0 && o.data_dir.empty()) {
        return refused("--data-dir needs a folder; leave it out to use the usual data folder.");
    }
    if (o.headless && (o.window || o.fullscreen)) {
        return refused("--window and --fullscreen need a window; leave out --headless.");
    }
    // bullet_cam_wanted would let --bullet-cam win silently, so giving both is refused here.
    if (o.bullet_cam && o.no_bullet_cam) {
        return refused("--bullet-cam and --no-bullet-cam contradict each other; give one of them.");
    }
    if (o.frames && o.seconds) {
        parsed.exit_code = 2;
        parsed.output = "ridgeline: give --frames or --seconds, not both.";
        return parsed;
    }
    // Without a frame count there is no known last frame to write.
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
    // The one place where options gets a value; each return above leaves it empty.
    parsed.options = o;
    return parsed;
}

}  // namespace rl
