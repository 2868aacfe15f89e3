#pragma once
// The player's hit points and death. Starting hit points come from the stored armour; on
// death the mission manager is told with the named message "CallGameFail".
#include "platform/engine/reflect.h"

namespace rl {

class PlayerVitals : public Component {
public:
    static constexpr float kDefaultArmour = 100.0f;

    Ref<Object> mission_manager;   ///< receives "CallGameFail" when the player dies
    float hit_points = 100.0f;
    float max_hit_points = 200.0f;  ///< twice the starting hit points

    void on_start() override;
    /// Lowers the hit points; the first time they reach 0 the player dies.
    void apply_damage(float amount);
    bool dead() const { return dead_; }

    static void reflect(Reflect<PlayerVitals>& r) {
        r.field("mission_manager", &PlayerVitals::mission_manager)
            .method("apply_damage", &PlayerVitals::apply_damage);
    }

private:
    void die();
    bool dead_ = false;
};

}  // namespace rl
