#pragma once
// Hands out each shot the player's weapons land, once: for the displays that react to a hit.
#include "platform/kit/weapon_rack.h"

namespace rl {

class Engine;

class LandedShotWatch {
public:
    /// Counts from the shots the rack has already landed, if it is set.
    void start(const Ref<WeaponRack>& rack);
    /// The shot landed since the last call, or nullptr. An unset rack is looked for on the object
    /// tagged "gun" (the player's view may show only once the mission starts); shots it landed
    /// before it was found are not handed out.
    const LandedShot* new_shot(Engine& engine, Ref<WeaponRack>& rack);

private:
    int seen_ = 0;
};

}  // namespace rl
