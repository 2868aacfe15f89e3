/*
 * Registers the two animation components so scene files can name them.
 */
#include "platform/anim/anim_registration.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_animation.h"

namespace rl {

void register_anim_types() {
    register_types<Animator, ClipAnimation>();
}

}  // namespace rl
