/*
 * Registers game_data, and on reset drops the singleton reference without destroying the object.
 */
#include "game/state/state_registration.h"

#include "game/state/game_data.h"

namespace rl {

void register_state_types() {
    register_types<game_data>();
}

void reset_state_statics() {
    game_data::SetInstance(nullptr);
}

}  // namespace rl
