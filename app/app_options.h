#pragma once
// The command line of the ridgeline executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rl {

/// A window size in screen points.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// The window sizes the game accepts, from --window or from the remembered size.
inline constexpr WindowSize kSmallestWindow{320, 240};
inline constexpr WindowSize kLargestWindow{16384, 16384};
/// True when both sides lie within the smallest and the largest window.
bool window_size_allowed(WindowSize size);

struct AppOptions {
    bool headless = false;
    std::string scene;                ///< a name under assets/scenes/ or a scene file; left out: the start-up scene
    int level = 1;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::uint32_t seed = 5489u;
    std::string data_dir;             ///< empty: $XDG_DATA_HOME/ridgeline or ~/.local/share/ridgeline
    std::string assets_dir;           ///< empty: the assets/ folder the game was built from
    std::string screenshot;           ///< with --frames: the last frame is written here as PNG
    bool touch = false;               ///< the mouse acts as a finger and the on-screen controls show
    bool bot = false;                 ///< plays by itself, from the start-up scene through the menus and missions
    int levels = 0;                   ///< with --bot: missions to play before exiting; 0: one when headless, else on and on
    bool dev = false;
    bool offline = false;
    std::string automate;             ///< a commands file, or "-" for standard input
    std::optional<WindowSize> window;  ///< --window WxH; empty: the remembered size or the default
    bool fullscreen = false;
    bool low_graphics = false;        ///< shadows, anti-aliasing and normal maps off for this run
    bool fixed_step = false;          ///< a window steps 1/60 s a frame too, however long a frame takes to draw
    bool bullet_cam = false;          ///< the last kill's bullet camera even in a headless run
    bool no_bullet_cam = false;       ///< no bullet camera on the last kill
};

/// Whether the last kill of a level plays the bullet camera: on in a window, off headless,
/// unless an option says otherwise.
inline bool bullet_cam_wanted(const AppOptions& o) { return o.bullet_cam || (!o.no_bullet_cam && !o.headless); }

/// The stored setting (int, 1: on) that turns shadows, anti-aliasing and normal maps off on every run.
inline constexpr const char* kLowGraphicsSetting = "opt_low_graphics";

struct ParsedOptions {
    std::optional<AppOptions> options;  ///< empty when the program should exit at once
    int exit_code = 0;                  ///< 0 after --help or --version, 2 after a wrong option
    std::string output;                 ///< what to print (help, version, or the error)
};

ParsedOptions parse_options(const std::vector<std::string>& arguments);

}  // namespace rl
