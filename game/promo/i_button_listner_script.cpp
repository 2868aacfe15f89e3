#include "game/promo/i_button_listner_script.h"

#include "platform/anim/animator.h"

namespace rl {

// `alter` starts true, so the first press slides the button out and the next one back.
void i_button_listner_script::i_button_listner() {
    const bool back = !alter;
    alter = back;
    Animator* animator = privacy_policy_button ? privacy_policy_button->get_component<Animator>() : nullptr;
    if (animator == nullptr) return;
    animator->set_bool("move_out", !back);
    animator->set_bool("move_back", back);
}

}  // namespace rl
