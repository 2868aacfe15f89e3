#include "platform/kit/player_vitals.h"

#include "platform/prefs/prefs.h"

namespace rl {

void PlayerVitals::on_start() {
    hit_points = Prefs::current().get_float("PlayerArmour", kDefaultArmour);
    max_hit_points = hit_points * 2.0f;
}

void PlayerVitals::apply_damage(float amount) {
    if (dead_ || amount <= 0.0f) return;
    hit_points -= amount;
    if (hit_points <= 0.0f) {
        hit_points = 0.0f;
        die();
    }
}

void PlayerVitals::die() {
    dead_ = true;
    // Telling the mission is the last step of the death.
    if (Object* manager = mission_manager.get()) manager->send_message("CallGameFail");
}

}  // namespace rl
