#pragma once
// The smaller immediate-mode store: medic kits and air strikes at 500, 800 and 1000 coins a
// pack, no armour. Only its first showing in a scene stops time.
#include "game/menus/immediate_store.h"

namespace rl {

class store1 : public ImmediateStore {
public:
    store1() : ImmediateStore({.air_strikes_seeded = 1, .medic_packs_seeded = 1, .sells_armour = false, .stops_time_each_showing = false},
                              {500, 800, 1000}) {}

    static void reflect(Reflect<store1>& r) { reflect_common(r); }
};

}  // namespace rl
