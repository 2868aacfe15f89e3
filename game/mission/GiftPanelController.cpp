/*
 * Shows the crate as the panel is enabled and, after `time`, stops the panel's own animator and
 * starts the crate's, so the two do not run together.
 */
#include "game/mission/GiftPanelController.h"

#include "platform/anim/animator.h"
#include "platform/engine/object.h"

namespace rl {

void GiftPanelController::on_enable() {
    if (Object* crate = Crate.get()) crate->set_active(true);
    invoke("OpenCrate", time);
}

void GiftPanelController::OpenCrate() {
    if (Animator* own = get_component<Animator>()) own->set_enabled(false);
    if (Object* crate = Crate.get()) {
        if (Animator* opening = crate->get_component<Animator>()) opening->set_enabled(true);
    }
}

}  // namespace rl
