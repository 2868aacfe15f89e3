#pragma once
// A weapon card on the weapon screens: shows its locked or owned look from the stored
// "weapons_unlocked_" + number each time it is shown.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

class guns : public Component {
public:
    int this_weapon_no = 1;
    Ref<Object> locked_obj;    ///< the look of a weapon not owned yet
    Ref<Object> unlocked_obj;  ///< the owned look
    std::string weapon_string; ///< the weapon number in decimal

    void on_create() override;
    void on_enable() override { activate_lock_unlock(); }

    void activate_lock_unlock();
    /// Seeds the ownership key: 0, and 1 for weapon 1, which every player owns.
    void set_player_prefs();

    static void reflect(Reflect<guns>& r) {
        r.field("this_weapon_no", &guns::this_weapon_no)
            .field("locked_obj", &guns::locked_obj)
            .field("unlocked_obj", &guns::unlocked_obj)
            .field("weapon_string", &guns::weapon_string)
            .method("activate_lock_unlock", &guns::activate_lock_unlock)
            .method("set_player_prefs", &guns::set_player_prefs);
    }
};

}  // namespace rl
