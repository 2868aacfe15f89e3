/*
 * Uses a run-long static flag to tell the first object from later copies.
 */
#include "game/promo/infinite_object.h"

#include "platform/engine/engine.h"

namespace rl {

void infinite_object::on_create() {
    if (objCreated) {
        engine().destroy(object());
        return;
    }
    engine().keep_across_loads(object());
    objCreated = true;
}

}  // namespace rl
