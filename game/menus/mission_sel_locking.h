#pragma once
// The mission cards: each shows its open or its locked look by the stored progress.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class mission_sel_locking : public Component {
public:
    static inline int levels_in_mission = 520;

    int levels_unlocked = 1;
    std::vector<Ref<Object>> mission_locked;    ///< per card, the locked look
    std::vector<Ref<Object>> mission_unlocked;  ///< per card, the open look

    void on_enable() override;

    static void reflect(Reflect<mission_sel_locking>& r) {
        r.field("levels_unlocked", &mission_sel_locking::levels_unlocked)
            .field("mission_locked", &mission_sel_locking::mission_locked)
            .field("mission_unlocked", &mission_sel_locking::mission_unlocked);
    }
};

}  // namespace rl
