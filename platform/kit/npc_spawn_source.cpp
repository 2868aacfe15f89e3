/*
 * Makes soldiers from a template, first to fill its place at start and then one by one after
 * deaths. Two counters steer it: alive_ falls with each death, while spawned_count_ only grows and
 * is held against the total.
 */
#include "platform/kit/npc_spawn_source.h"

#include "platform/engine/engine.h"
#include "platform/kit/npc_behaviour.h"

namespace rl {

void NpcSpawnSource::on_start() {
    if (!spawn_on_start) return;
    while (alive_ < alive_at_once && may_spawn()) {
        // Without a template nothing is made and alive_ never rises, so the loop would not end.
        if (spawn_npc() == nullptr) break;
    }
}

bool NpcSpawnSource::may_spawn() const { return total_to_spawn <= 0 || spawned_count_ < total_to_spawn; }

Object* NpcSpawnSource::spawn_npc() {
    if (!npc_template || !may_spawn()) return nullptr;
    Object& made = engine().instantiate(*npc_template, transform().position(), transform().rotation());
    ++spawned_count_;
    ++alive_;
    if (NpcBehaviour* npc = made.get_component<NpcBehaviour>()) {
        // Set after the copy has run its set-up, so only a later re-enable skips spawning.
        npc->spawned = true;
        npc->NpcSpawnSourceComponent = this;
    }
    return &made;
}

void NpcSpawnSource::npc_died(NpcBehaviour& npc) {
    (void)npc;
    if (alive_ > 0) --alive_;
    if (may_spawn()) start_routine("respawn_later", respawn_later());
}

Routine NpcSpawnSource::respawn_later() {
    co_await wait_seconds(respawn_delay);
    // Checked again because the place may have been filled during the wait; spawn_npc checks the
    // total once more.
    if (alive_ < alive_at_once) spawn_npc();
}

}  // namespace rl
