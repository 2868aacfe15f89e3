#pragma once
// Shared game data kept across scene loads: the weapon chosen for the next mission.
#include "game/state/singleton.h"

namespace rl {

class game_data : public Singleton<game_data> {
public:
    int ist_clip_size = 1;  ///< clip size level of the chosen weapon
    int ist_damage = 1;     ///< damage level
    int zoom = 1;           ///< zoom level

    /// The stored selected weapon ("weapon_sel_1"), seeded with 1.
    int get_ist_weapon_no();
    void set_ist_weapon_no(int weapon_number);

    static void reflect(Reflect<game_data>& r) {
        r.field("ist_clip_size", &game_data::ist_clip_size)
            .field("ist_damage", &game_data::ist_damage)
            .field("zoom", &game_data::zoom);
    }
};

}  // namespace rl
