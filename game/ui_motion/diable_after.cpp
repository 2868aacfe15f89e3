/*
 * Each enable schedules disable() by name, which deactivates the object.
 */
#include "game/ui_motion/diable_after.h"

namespace rl {

void diable_after::on_enable() { invoke("disable", disable_after); }

void diable_after::disable() { object().set_active(false); }

}  // namespace rl
