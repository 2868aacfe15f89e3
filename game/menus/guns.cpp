/*
 * Switches a weapon card between two objects according to a stored ownership flag, which is seeded
 * on creation and read again on every enabling.
 */
#include "game/menus/guns.h"

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void guns::on_create() {
    weapon_string = std::to_string(this_weapon_no);
    set_player_prefs();
}

void guns::set_player_prefs() {
    Prefs& prefs = engine().service<Prefs>();
    const std::string key = keys::weapon_unlocked(this_weapon_no);
    if (!prefs.has_key(key)) prefs.set_int(key, 0);
    // Written even when the key exists, so a stored 0 for weapon 1 becomes 1 again.
    if (this_weapon_no == 1) prefs.set_int(key, 1);
}

void guns::activate_lock_unlock() {
    const bool owned = engine().service<Prefs>().get_int(keys::weapon_unlocked(this_weapon_no), 0) != 0;
    if (Object* locked = locked_obj.get()) locked->set_active(!owned);
    if (Object* unlocked = unlocked_obj.get()) unlocked->set_active(owned);
}

}  // namespace rl
