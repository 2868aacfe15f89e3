/*
 * Looks at a shared flag every frame and enables a disabled animator while the flag is false.
 */
#include "game/promo/check.h"

#include "game/promo/custom_interstitial.h"
#include "platform/anim/animator.h"

namespace rl {

void check::on_start() { anim = get_component<Animator>(); }

void check::on_update() {
    if (Animator* animator = anim.get(); animator && !Custom_Interstitial::custom_ins_started && !animator->enabled())
        animator->set_enabled(true);
}

}  // namespace rl
