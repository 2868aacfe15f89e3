#pragma once
// The bullet display of the clip: one icon per round, the rounds left shown and the rest hidden,
// and a short animation when a round is fired. The first icon stays as placed.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class clip_size_manager : public Component {
public:
    std::vector<Ref<Object>> bullets;  ///< one icon per round
    Ref<Object> fired_bullet_anim;     ///< shown when the count drops
    int last_time_bullets = 0;         ///< the clip shown at the start

    /// Shows the clip of the shared game data and remembers it.
    void on_start() override;
    /// Shows icons 1..numbers and hides the rest (icon 0 is left alone); a count below the
    /// remembered one shows the fired-round animation.
    void set_bullet_active(int numbers);

    static void reflect(Reflect<clip_size_manager>& r) {
        r.field("bullets", &clip_size_manager::bullets)
            .field("fired_bullet_anim", &clip_size_manager::fired_bullet_anim)
            .field("last_time_bullets", &clip_size_manager::last_time_bullets)
            .method("set_bullet_active", &clip_size_manager::set_bullet_active);
    }
};

}  // namespace rl
