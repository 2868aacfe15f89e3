#pragma once
// The player's own options (look, controls, display, accessibility): stored settings under keys
// of their own, each with a range and a default. A first run and an older data folder read the
// default; a stored value out of range is clamped, with a line in the log naming the key.
#include <span>
#include <string_view>

namespace rl {

class Prefs;

/// One option: stored as an int (switches, choices) or a float (sliders), limited to min..max.
struct PlayerOption {
    std::string_view key;
    float min_value;
    float max_value;
    float fallback;       ///< read when the key is missing or holds another kind
    bool whole = false;   ///< stored as an int

    /// The stored value within min..max; one out of range is clamped and logged.
    float read(const Prefs& prefs) const;
    bool read_flag(const Prefs& prefs) const { return read(prefs) != 0.0f; }
    int read_int(const Prefs& prefs) const { return static_cast<int>(read(prefs)); }
    /// Stores `value` limited to min..max (and rounded for whole options); returns what was stored.
    float write(Prefs& prefs, float value) const;
    float clamp(float value) const;
};

namespace options {
// ---- look and controls ----
inline constexpr PlayerOption kInvertMouseY{"opt_invert_mouse_y", 0, 1, 0, true};
inline constexpr PlayerOption kInvertPadY{"opt_invert_pad_y", 0, 1, 0, true};
/// 0: the view turns while the look button is held; 1: the mouse is captured in play and always looks.
inline constexpr PlayerOption kMouseLook{"opt_mouse_look", 0, 1, 0, true};
inline constexpr PlayerOption kScopeSensitivity{"opt_scope_sensitivity", 0.1f, 2.0f, 1.0f};  ///< factor while zoomed
inline constexpr PlayerOption kPadLookSpeed{"opt_pad_look_speed", 0.25f, 3.0f, 1.0f};       ///< factor of the table's rate
inline constexpr PlayerOption kPadDeadZone{"opt_pad_dead_zone", 0.0f, 0.5f, 0.0f};          ///< share of the stick's travel
inline constexpr PlayerOption kFieldOfView{"opt_field_of_view", 60.0f, 100.0f, 60.0f};      ///< degrees; missing: the scene's
// ---- display ----
inline constexpr PlayerOption kFullscreen{"opt_fullscreen", 0, 1, 0, true};
inline constexpr PlayerOption kVsync{"opt_vsync", 0, 1, 1, true};
inline constexpr PlayerOption kFrameRateCap{"opt_frame_rate_cap", 0, 300, 0, true};  ///< frames per second; 0: none
inline constexpr PlayerOption kInterfaceScale{"opt_interface_scale", 80, 150, 100, true};  ///< percent
// ---- accessibility ----
inline constexpr PlayerOption kMarkerColours{"opt_marker_colours", 0, 1, 0, true};  ///< 0 standard, 1 colour-blind safe
inline constexpr PlayerOption kReducedShake{"opt_reduced_shake", 0, 1, 0, true};

/// Every option above, for the settings panel's controls that name one by its key.
std::span<const PlayerOption> all();
/// The option stored under `key`, or null.
const PlayerOption* find(std::string_view key);
}  // namespace options

}  // namespace rl
