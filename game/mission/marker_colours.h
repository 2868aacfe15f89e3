#pragma once
// The colour the crosshair takes on a soldier and the hit mark takes on a kill: the standard red,
// or, for players who choose the colour-blind-safe markers, a sky blue that stands apart from
// white, the greens and browns of the map and the red of blood for every kind of colour vision.
#include "platform/engine/math.h"
#include "platform/prefs/player_options.h"

namespace rl {

/// Okabe and Ito's sky blue.
inline constexpr Vec4 kColourBlindSafeMark{0.34f, 0.71f, 0.91f, 1.0f};

/// `standard` unless the player chose the colour-blind-safe markers.
inline Vec4 marker_colour(const Prefs& prefs, Vec4 standard) {
    return options::kMarkerColours.read_int(prefs) == 1 ? kColourBlindSafeMark : standard;
}

}  // namespace rl
