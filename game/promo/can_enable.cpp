/*
 * Switches its object off unless the release flag or one of two fields keeps it, and never
 * switches it on.
 */
#include "game/promo/can_enable.h"

#include "game/promo/read_date.h"
#include "platform/engine/object.h"

namespace rl {

void can_enable::hide_unless_released() {
    if (!can_show_without_date && !read_date::dev_release && !is_language_changer_button) object().set_active(false);
}

}  // namespace rl
