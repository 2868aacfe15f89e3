#pragma once
// The enemy soldier's behaviour. The shooter kit's part of it (faction, target, the reaction to
// hits, orders) comes from NpcBehaviour; here the attack permission the wave system switches,
// the flag set when the soldier first finds the player, and the head-shot count.
#include "game/mission/game_manager.h"
#include "platform/engine/reflect.h"
#include "platform/kit/npc_behaviour.h"

namespace rl {

class AI : public NpcBehaviour {
public:
    bool IsAllowToAttack = false;  ///< the wave system's attack permission
    bool isenemyfound = false;     ///< set when the soldier starts attacking

    void head_shot_taken() override { ++GameManager::head_shot_count; }

    static void reflect(Reflect<AI>& r) {
        reflect_base(r);
        r.field("IsAllowToAttack", &AI::IsAllowToAttack).field("isenemyfound", &AI::isenemyfound);
    }
};

}  // namespace rl
