/*
 * Clicks and submits both end in press, so one interactable check covers them.
 */
#include "platform/ui/button.h"

namespace rl {

void Button::press() {
    if (is_interactable()) on_click.invoke();
}

}  // namespace rl
