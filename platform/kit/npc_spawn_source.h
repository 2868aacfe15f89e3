#pragma once
// Makes soldiers from a template at its own place: a number at start, and a replacement a while
// after each of its soldiers dies, up to a total. Its soldiers are marked `spawned` and know it.
#include "platform/engine/reflect.h"

namespace rl {

class NpcBehaviour;

class NpcSpawnSource : public Component {
public:
    Ref<Object> npc_template;     ///< the soldier copied
    int alive_at_once = 1;        ///< soldiers kept alive together
    int total_to_spawn = 1;       ///< soldiers made in all; 0 for no limit
    float respawn_delay = 5.0f;   ///< game seconds after a death before its replacement
    bool spawn_on_start = true;

    void on_start() override;
    /// Makes one soldier now (if the total allows); returns it or nullptr.
    Object* spawn_npc();
    /// One of its soldiers died (its character health says so).
    void npc_died(NpcBehaviour& npc);
    int alive() const { return alive_; }
    int spawned_count() const { return spawned_count_; }

    static void reflect(Reflect<NpcSpawnSource>& r) {
        r.field("npc_template", &NpcSpawnSource::npc_template)
            .field("alive_at_once", &NpcSpawnSource::alive_at_once)
            .field("total_to_spawn", &NpcSpawnSource::total_to_spawn)
            .field("respawn_delay", &NpcSpawnSource::respawn_delay)
            .field("spawn_on_start", &NpcSpawnSource::spawn_on_start)
            .method("spawn_npc", &NpcSpawnSource::spawn_npc);
    }

private:
    bool may_spawn() const;
    Routine respawn_later();

    int alive_ = 0;
    int spawned_count_ = 0;
};

}  // namespace rl
