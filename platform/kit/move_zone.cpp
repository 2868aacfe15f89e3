/*
 * Sends soldiers to a destination when the player steps into a box, then turns each one on
 * arrival. on_update first checks those on the way, then compares the player's position with the
 * last frame's to spot an entry. order_npcs fills the on_the_way_ list and watch_arrivals empties
 * it.
 */
#include "platform/kit/move_zone.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"

namespace rl {

bool MoveZone::contains(Vec3 point) const {
    const Vec3 local = transform().inverse_transform_point(point);
    // Half the size to either side, borders included: a size of 4 covers -2 to 2. Local
    // coordinates make the box turn with the object.
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f && std::abs(local.z) <= size.z * 0.5f;
}

Vec3 MoveZone::destination_point() const {
    const Object* d = destination.get();
    return d != nullptr ? d->transform().position() : transform().position();
}

std::vector<NpcBehaviour*> MoveZone::ordered_soldiers() {
    std::vector<NpcBehaviour*> found;
    for (const Ref<NpcBehaviour>& npc : npcs) {
        if (npc) found.push_back(npc.get());
    }
    // A filled list whose soldiers are all gone yields nobody; it does not fall back to the
    // directory.
    if (!npcs.empty()) return found;
    if (!directory) {
        if (Object* manager = engine().find("NPC Manager")) directory = manager->get_component<NpcDirectory>();
    }
    if (!directory) return found;
    for (const Ref<NpcBehaviour>& npc : directory->npcs) {
        if (npc && npc->factionNum == 1) found.push_back(npc.get());
    }
    return found;
}

Object* MoveZone::player_object() {
    if (player) return player.get();
    for (NpcBehaviour* npc : ordered_soldiers()) {
        if (npc->playerObj) return npc->playerObj.get();
    }
    return nullptr;
}

void MoveZone::order_npcs() {
    // Set even if no soldier could be ordered, and by direct calls too, so with once set a later
    // entry gives no orders.
    triggered_ = true;
    const Vec3 point = destination_point();
    for (NpcBehaviour* npc : ordered_soldiers()) {
        if (!npc->is_active_and_enabled()) continue;
        npc->GoToPosition(point, run_to_destination);
        npc->followPlayer = false;
        on_the_way_.emplace_back(npc);
    }
}

void MoveZone::watch_arrivals() {
    const Object* who = player_object();
    const Vec3 point = destination_point();
    std::erase_if(on_the_way_, [&](const Ref<NpcBehaviour>& entry) {
        NpcBehaviour* npc = entry.get();
        // Returning true drops the entry: gone or disabled soldiers leave without turning, and
        // those still walking stay listed.
        if (npc == nullptr || !npc->is_active_and_enabled()) return true;
        if (distance(npc->transform().position(), point) > npc->pickNextDestDist) return false;
        npc->cancelRotate = false;
        // Without a player, the soldier faces a point just ahead of the destination along its
        // present heading.
        const Vec3 face = who != nullptr ? who->transform().position() : point + npc->transform().forward();
        npc->start_rotate_towards(face, 10.0f, 2.0f, false);
        return true;
    });
}

void MoveZone::on_update() {
    if (!on_the_way_.empty()) watch_arrivals();
    const Object* who = player_object();
    const bool inside = who != nullptr && contains(who->transform().position());
    // Only the step from outside to inside counts, so staying does not repeat the orders. A player
    // already inside at the first update counts as entering.
    if (inside && !player_inside_ && !(once && triggered_)) order_npcs();
    player_inside_ = inside;
}

}  // namespace rl
