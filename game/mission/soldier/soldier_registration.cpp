/*
 * Registers AI as the one component type of the soldier code.
 */
#include "game/mission/soldier/soldier_registration.h"

#include "game/mission/soldier/ai.h"

namespace rl {

void register_soldier_types() {
    register_types<AI>();
}

}  // namespace rl
