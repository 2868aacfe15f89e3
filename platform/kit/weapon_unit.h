#pragma once
// One weapon of the player's rack.
#include "platform/engine/reflect.h"

namespace rl {

class WeaponUnit : public Component {
public:
    bool owned = false;        ///< the player has this weapon (gift weapons are set owned at mission start)
    int weapon_number = 0;     ///< position in the mission's weapon list

    static void reflect(Reflect<WeaponUnit>& r) {
        r.field("owned", &WeaponUnit::owned).field("weapon_number", &WeaponUnit::weapon_number);
    }
};

}  // namespace rl
