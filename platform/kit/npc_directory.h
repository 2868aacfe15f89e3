#pragma once
// The registry of soldiers (on the scene object named "NPC Manager") and their choice of a
// target: the nearest hostile soldier or, for hostile factions, the player within range.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class NpcBehaviour;

class NpcDirectory : public Component {
public:
    /// Registered soldiers, in registration order.
    std::vector<Ref<NpcBehaviour>> npcs;

    /// Adds a soldier once; a soldier already registered keeps its place.
    void register_npc(NpcBehaviour& npc);
    void unregister_npc(const NpcBehaviour& npc);
    bool is_registered(const NpcBehaviour& npc) const;

    /// Whether a soldier of `faction` fights one of `other`: 1 and 2 are hostile to each other and
    /// to 3, 3 to every faction but 3, any other faction to none.
    static bool hostile(int faction, int other);

    /// Picks a target for `ai` standing at `position`: the nearest hostile soldier closer than
    /// `range` (first registered on a tie), or the player (`ai.playerObj`) when `faction` is not 1
    /// and the player is nearer than both that soldier and the player range (range, or range ×
    /// sneakRangeMod while the player's mover crouches and × 0.75 more while it lies prone, for a
    /// soldier that has not heard the player). A hunting
    /// soldier always gets the player. Writes `target`, `TargetAIComponent`, `targetEyeHeight`
    /// (and `lastVisibleTargetPosition` for a soldier); returns the new target or nullptr when
    /// nothing changed.
    Object* find_closest_target(Object& caller, NpcBehaviour& ai, Vec3 position, float range, int faction);

    /// Orders every faction-1 soldier that follows the player or is under an order to a point to
    /// run to `point` and hold there.
    void order_followers_to(Vec3 point);

    static void reflect(Reflect<NpcDirectory>& r) { r.field("npcs", &NpcDirectory::npcs); }

private:
    NpcBehaviour* nearest_hostile(const NpcBehaviour& ai, Vec3 position, float range, int faction,
                                  float& nearest_distance) const;
};

}  // namespace rl
