#pragma once
// The enemy soldier's behaviour. For now it carries the attack permission the wave system
// switches and the flag set when the soldier first finds the player.
#include "platform/engine/reflect.h"

namespace rl {

class AI : public Component {
public:
    bool IsAllowToAttack = false;  ///< the wave system's attack permission
    bool isenemyfound = false;     ///< set when the soldier starts attacking

    static void reflect(Reflect<AI>& r) {
        r.field("IsAllowToAttack", &AI::IsAllowToAttack).field("isenemyfound", &AI::isenemyfound);
    }
};

}  // namespace rl
