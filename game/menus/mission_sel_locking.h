#pragma once
// Mission and level locking; for now only the number of levels in a mission.
#include "platform/engine/reflect.h"

namespace rl {

class mission_sel_locking : public Component {
public:
    static inline int levels_in_mission = 520;

    static void reflect(Reflect<mission_sel_locking>&) {}
};

}  // namespace rl
