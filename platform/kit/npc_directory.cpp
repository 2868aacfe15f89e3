/*
 * Keeps the list of soldiers and settles whom each one fights. A search first finds the nearest
 * hostile soldier, then weighs the player against that distance, and writes the winner into the
 * asking soldier. Orders to followers walk the same list. An entry can outlive its soldier, so the
 * walks that use one check it for null first.
 */
#include "platform/kit/npc_directory.h"

#include <algorithm>

#include "platform/kit/npc_behaviour.h"
#include "platform/kit/player_mover.h"

namespace rl {

void NpcDirectory::register_npc(NpcBehaviour& npc) {
    if (!is_registered(npc)) npcs.emplace_back(&npc);
}

void NpcDirectory::unregister_npc(const NpcBehaviour& npc) {
    // Entries whose soldier no longer exists are swept out in the same pass.
    std::erase_if(npcs, [&npc](const Ref<NpcBehaviour>& r) { return r.get() == &npc || !r; });
}

bool NpcDirectory::is_registered(const NpcBehaviour& npc) const {
    return std::any_of(npcs.begin(), npcs.end(), [&npc](const Ref<NpcBehaviour>& r) { return r.get() == &npc; });
}

bool NpcDirectory::hostile(int faction, int other) {
    switch (faction) {
    case 1: return other == 2 || other == 3;
    case 2: return other == 1 || other == 3;
    // One-sided for factions outside 1 to 3: hostile(3, 5) is true while hostile(5, 3) is false.
    case 3: return other != 3;
    default: return false;
    }
}

NpcBehaviour* NpcDirectory::nearest_hostile(const NpcBehaviour& ai, Vec3 position, float range, int faction,
                                            float& nearest_distance) const {
    NpcBehaviour* nearest = nullptr;
    // Starting at the range makes it the limit: a soldier exactly that far away is not taken, and
    // the value stays at the range when none is found.
    nearest_distance = range;
    for (const Ref<NpcBehaviour>& entry : npcs) {
        NpcBehaviour* other = entry.get();
        if (other == nullptr || other == &ai || !hostile(faction, other->factionNum)) continue;
        const float d = distance(position, other->transform().position());
        // Strictly nearer, so the first registered wins a tie.
        if (d < nearest_distance) {
            nearest_distance = d;
            nearest = other;
        }
    }
    return nearest;
}

Object* NpcDirectory::find_closest_target(Object& caller, NpcBehaviour& ai, Vec3 position, float range, int faction) {
    (void)caller;  // the behaviour already names its object
    const Object* player = ai.playerObj.get();
    float nearest_distance = range;
    NpcBehaviour* nearest = nearest_hostile(ai, position, range, faction, nearest_distance);

    if (player != nullptr && faction != 1) {
        const PlayerMover* mover = player->get_component<PlayerMover>();
        float player_range = range;
        if (mover != nullptr && !ai.heardPlayer) {
            // With a range of 30 and a modifier of 0.4, a crouching player is noticed within 12 m
            // and a prone one within 9 m.
            if (mover->prone) player_range = range * ai.sneakRangeMod * 0.75f;
            else if (mover->crouched) player_range = range * ai.sneakRangeMod;
        }
        const float player_distance = distance(position, player->transform().position());
        // At equal distance the soldier found above is kept.
        if (player_distance < player_range && player_distance < nearest_distance) {
            ai.target_player();
            return ai.target.get();
        }
    }
    // Reached when the player was not picked by distance, so a hunter gets the player at whatever
    // range, even with a hostile soldier nearby.
    if (ai.huntPlayer) {
        if (player == nullptr) return nullptr;
        ai.target_player();
        return ai.target.get();
    }
    if (nearest == nullptr) return nullptr;
    ai.target_soldier(*nearest);
    // Has to follow target_soldier, since target_point reads the target and eye height set there.
    ai.lastVisibleTargetPosition = ai.target_point();
    return ai.target.get();
}

void NpcDirectory::order_followers_to(Vec3 point) {
    for (const Ref<NpcBehaviour>& entry : npcs) {
        NpcBehaviour* npc = entry.get();
        if (npc == nullptr || npc->factionNum != 1 || !(npc->followPlayer || npc->orderedMove)) continue;
        npc->cancelRotate = true;
        npc->orderedMove = true;
        npc->startPosition = point;
        // The soldier stops following, but orderedMove keeps it eligible for a later order.
        npc->followPlayer = false;
    }
}

}  // namespace rl
