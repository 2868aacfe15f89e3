/*
 * Loads the static mute flags at creation; a missing key defaults to "no", and only the exact text
 * "yes" mutes.
 */
#include "game/ui_motion/game_manager1.h"

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void GameManager1::on_create() {
    const Prefs& prefs = engine().service<Prefs>();
    isMusicMute = prefs.get_string(keys::kMusic, "no") == "yes";
    isSoundMute = prefs.get_string(keys::kSound, "no") == "yes";
}

}  // namespace rl
