/*
 * Detects a hit by comparing the rack's landed count with the last one seen, so several hits
 * between two calls yield one result.
 */
#include "game/mission/landed_shot_watch.h"

#include "platform/engine/engine.h"

namespace rl {

void LandedShotWatch::start(const Ref<WeaponRack>& rack) {
    if (const WeaponRack* weapons = rack.get()) seen_ = weapons->landed.count;
}

const LandedShot* LandedShotWatch::new_shot(Engine& engine, Ref<WeaponRack>& rack) {
    if (rack.get() == nullptr) {
        if (const Object* gun = engine.find_with_tag("gun")) {
            rack = gun->get_component<WeaponRack>();
            start(rack);
        }
    }
    const WeaponRack* weapons = rack.get();
    if (weapons == nullptr || weapons->landed.count == seen_) return nullptr;
    seen_ = weapons->landed.count;
    // Points into the rack itself, so use it while the rack lives.
    return &weapons->landed;
}

}  // namespace rl
