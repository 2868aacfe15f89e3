#include "app/display_options.h"

#include "app/game_window.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_system.h"

namespace rl {

void DisplayOptions::before_frame() {
    const Prefs& prefs = engine_.service<Prefs>();
    if (prefs.revision() != seen_revision_) follow_prefs(prefs);
    follow_screen_request();
}

void DisplayOptions::follow_prefs(const Prefs& prefs) {
    seen_revision_ = prefs.revision();
    player_cap_ = options::kFrameRateCap.read_int(prefs);
    engine_.system<UiSystem>().set_interface_scale(options::kInterfaceScale.read(prefs) / 100.0f);
    if (window_ == nullptr) return;
    // Each only when it changed: the window's own settings stand until the player changes one.
    const bool vsync = options::kVsync.read_flag(prefs);
    if (seen_vsync_ != vsync) window_->set_vsync(vsync);
    seen_vsync_ = vsync;
    engine_.application().set_vsync_refused(window_->vsync_refused());  // the window opened asking for it
    const bool fullscreen = options::kFullscreen.read_flag(prefs);
    if (seen_fullscreen_ && *seen_fullscreen_ != fullscreen) window_->set_fullscreen(fullscreen);
    seen_fullscreen_ = fullscreen;
}

void DisplayOptions::follow_screen_request() {
    if (window_ == nullptr) return;
    const ScreenRequest& screen = engine_.application().screen();
    if (seen_awake_ != screen.keep_awake) window_->keep_screen_awake(screen.keep_awake);
    seen_awake_ = screen.keep_awake;
    // The player's own cap wins; without one, the rate the scene aims at.
    const int cap = player_cap_ > 0 ? player_cap_ : screen.target_frame_rate;
    if (seen_cap_ != cap) window_->set_frame_rate_cap(cap);
    seen_cap_ = cap;
}

}  // namespace rl
