/*
 * Activates each listed object that exists; empty references are passed over.
 */
#include "game/mission/ScifiCrate.h"

#include "platform/engine/object.h"

namespace rl {

void ScifiCrate::OnThem() {
    for (const Ref<Object>& shown : objs) {
        if (Object* o = shown.get()) o->set_active(true);
    }
}

}  // namespace rl
