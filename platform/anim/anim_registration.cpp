#include "platform/anim/anim_registration.h"

#include "platform/anim/animator.h"

namespace rl {

void register_anim_types() {
    register_types<Animator>();
}

}  // namespace rl
