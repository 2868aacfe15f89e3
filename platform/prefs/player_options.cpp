/*
 * Keeps player options within their ranges on the way in and out of Prefs. Both read and write go
 * through clamp, so callers get a usable number whatever is stored or passed in.
 */
#include "platform/prefs/player_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {

float PlayerOption::clamp(float value) const {
    // std::clamp would hand NaN straight back. Infinity also becomes the fallback, not the nearer
    // limit.
    if (!std::isfinite(value)) value = fallback;
    const float limited = std::clamp(value, min_value, max_value);
    return whole ? std::round(limited) : limited;
}

float PlayerOption::read(const Prefs& prefs) const {
    const float stored = whole ? static_cast<float>(prefs.get_int(key, static_cast<int>(fallback))) : prefs.get_float(key, fallback);
    const float limited = clamp(stored);
    // A stored frame rate cap of 450 is read as 300 with a warning. The stored value itself is not
    // corrected.
    if (limited != stored) {
        std::ostringstream line;
        line << "stored setting '" << key << "' = " << stored << " is outside " << min_value << " to " << max_value
             << "; using " << limited << " (change it in the settings panel)";
        log::warning(line.str());
    }
    return limited;
}

float PlayerOption::write(Prefs& prefs, float value) const {
    const float limited = clamp(value);
    if (whole) {
        prefs.set_int(key, static_cast<int>(limited));
    } else {
        prefs.set_float(key, limited);
    }
    return limited;
}

namespace options {

std::span<const PlayerOption> all() {
    // Static, so the span and the pointers from find stay valid. A new option must be added here
    // by hand to be found.
    static constexpr std::array table{kInvertMouseY, kInvertPadY, kScopeSensitivity, kPadLookSpeed, kPadDeadZone,
                                      kFieldOfView, kFullscreen, kVsync, kFrameRateCap, kInterfaceScale,
                                      kMarkerColours, kReducedShake, kMouseLook};
    return table;
}

const PlayerOption* find(std::string_view key) {
    for (const PlayerOption& option : all()) {
        if (option.key == key) return &option;
    }
    return nullptr;
}

}  // namespace options
}  // namespace rl
