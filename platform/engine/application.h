#pragma once
// What the game asks of the application: identity, platform, build flags, network, date, quit.
#include <chrono>
#include <functional>
#include <string>

namespace rl {

struct CalendarDate {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
};

enum class PlatformKind { desktop, android, ios };

/// What a scene asks of the screen; the window follows it where the platform has such a thing.
struct ScreenRequest {
    bool keep_awake = false;    ///< the screen never dims or sleeps while the game runs
    bool auto_rotate = false;   ///< turns with the device (phones; a desktop window has no turn)
    int target_frame_rate = 0;  ///< frames per second to aim at; 0: as the display allows
};

class Application {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    const std::string& package_identifier() const { return package_identifier_; }
    void set_package_identifier(std::string id) { package_identifier_ = std::move(id); }
    PlatformKind platform() const { return platform_; }
    void set_platform(PlatformKind kind) { platform_ = kind; }
    /// The debug-build flag (`--dev`).
    bool is_debug_build() const { return debug_build_; }
    void set_debug_build(bool on) { debug_build_ = on; }
    /// False with `--offline`: every ad and download request is dropped.
    bool internet_reachable() const { return internet_reachable_; }
    void set_internet_reachable(bool on) { internet_reachable_ = on; }

    /// Today's date in UTC, from the clock (injectable for tests).
    CalendarDate today_utc() const;
    void set_clock(Clock clock) { clock_ = std::move(clock); }

    const ScreenRequest& screen() const { return screen_; }
    void request_screen(const ScreenRequest& request) { screen_ = request; }
    /// The display driver refused to turn vsync on when last asked: the settings say so beside
    /// the player's choice, which stays stored for a machine whose driver gives it.
    bool vsync_refused() const { return vsync_refused_; }
    void set_vsync_refused(bool refused) { vsync_refused_ = refused; }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    std::string package_identifier_ = "com.ridgeline.sniper44";
    PlatformKind platform_ = PlatformKind::desktop;
    bool debug_build_ = false;
    bool internet_reachable_ = true;
    bool quit_requested_ = false;
    bool vsync_refused_ = false;
    ScreenRequest screen_;
    Clock clock_ = [] { return std::chrono::system_clock::now(); };
};

}  // namespace rl
