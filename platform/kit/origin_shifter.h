#pragma once
// Keeps the player near the world origin on a large map: once the player is farther than
// `threshold` from it, every root object of the active scene is moved back by the player's
// horizontal offset, and the time is noted so the camera can snap instead of smoothing.
#include "platform/engine/reflect.h"

namespace rl {

class OriginShifter : public Component {
public:
    float threshold = 2000.0f;      ///< units from the origin that trigger a recentre
    float last_shift_time = -16.0f; ///< game time of the last recentre
    Vec3 total_shift{0.0f};         ///< sum of all shifts applied

    void on_late_update() override;
    /// Moves the world so that the player stands at the origin (horizontally).
    void recentre();

    static void reflect(Reflect<OriginShifter>& r) {
        r.field("threshold", &OriginShifter::threshold).method("recentre", &OriginShifter::recentre);
    }
};

}  // namespace rl
