#pragma once
// A soldier's hit points and death. On death it plays the death sound of the soldier's
// EnemyDeathSystem and, as the last step, reports "EnemyDiedNew" to the wave system once.
#include "platform/engine/reflect.h"

namespace rl {

class CharacterHealth : public Component {
public:
    float hit_points = 100.0f;

    void on_enable() override;
    /// Lowers the hit points; at 0 or below the soldier dies (once).
    void apply_damage(float amount);
    bool dead() const { return dead_; }

    static void reflect(Reflect<CharacterHealth>& r) {
        r.field("hit_points", &CharacterHealth::hit_points).method("apply_damage", &CharacterHealth::apply_damage);
    }

private:
    void die();
    void play_death_sound();
    Ref<Object> wave_system_;
    bool dead_ = false;
};

}  // namespace rl
