#pragma once
// The mission's immediate-mode store: three packs each of medic kits and air strikes at 250,
// 325 and 400 coins, and armour at 325.
#include "game/menus/immediate_store.h"

namespace rl {

class store : public ImmediateStore {
public:
    store() : ImmediateStore({.air_strikes_seeded = 4, .medic_packs_seeded = 2, .sells_armour = true, .stops_time_each_showing = true},
                             {250, 325, 400}) {}

    /// The counts the mission last showed.
    void set_count_ingame(int medic_kit_value, int air_strike_value) {
        total_medi_pack = medic_kit_value;
        total_air_strike_pack = air_strike_value;
    }
    void make_game_play_false() { is_game_play = false; }

    static void reflect(Reflect<store>& r) {
        reflect_common(r);
        r.method("make_game_play_false", &store::make_game_play_false);
    }
};

}  // namespace rl
