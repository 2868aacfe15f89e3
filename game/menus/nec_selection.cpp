/*
 * Leaves the panel by showing the one held in prev_panel, if any, then hiding its own object.
 */
#include "game/menus/nec_selection.h"

#include "platform/engine/engine.h"

namespace rl {

void nec_selection::ok_pressed() {
    if (Object* back = prev_panel.get()) back->set_active(true);
    object().set_active(false);
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

}  // namespace rl
