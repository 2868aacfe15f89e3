/*
 * Passes the concrete touch controls to register_types; another kind of control joins that list.
 */
#include "platform/touch/touch_registration.h"

#include "platform/touch/touch_button.h"
#include "platform/touch/touch_joystick.h"
#include "platform/touch/touch_look_area.h"

namespace rl {

void register_touch_types() {
    register_types<TouchJoystick, TouchButton, TouchLookArea>();
}

}  // namespace rl
