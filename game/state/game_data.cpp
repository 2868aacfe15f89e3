#include "game/state/game_data.h"

#include "game/state/stored_keys.h"
#include "platform/prefs/prefs.h"

namespace rl {

int game_data::get_ist_weapon_no() {
    Prefs& prefs = Prefs::current();
    if (!prefs.has_key(keys::kWeaponSelected)) prefs.set_int(keys::kWeaponSelected, 1);
    return prefs.get_int(keys::kWeaponSelected);
}

void game_data::set_ist_weapon_no(int weapon_number) { Prefs::current().set_int(keys::kWeaponSelected, weapon_number); }

}  // namespace rl
