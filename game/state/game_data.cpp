/*
 * Reads and writes the selected weapon number straight in Prefs, with no copy held here.
 */
#include "game/state/game_data.h"

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

int game_data::get_ist_weapon_no() {
    Prefs& prefs = engine().service<Prefs>();
    // Seeding stores the 1, so the key exists after the first read.
    if (!prefs.has_key(keys::kWeaponSelected)) prefs.set_int(keys::kWeaponSelected, 1);
    return prefs.get_int(keys::kWeaponSelected);
}

void game_data::set_ist_weapon_no(int weapon_number) { engine().service<Prefs>().set_int(keys::kWeaponSelected, weapon_number); }

}  // namespace rl
