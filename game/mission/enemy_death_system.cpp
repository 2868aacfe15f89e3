#include "game/mission/enemy_death_system.h"

#include "platform/engine/random.h"

namespace rl {

void EnemyDeathSystem::on_start() {
    if (!DieClips.empty()) chosen_clip_ = random().range(0, static_cast<int>(DieClips.size()));
}

void EnemyDeathSystem::PlaySound() {
    invoke("particleSpawn", 1.5f);
    if (!DieClips.empty()) ++times_played_;
}

void EnemyDeathSystem::particleSpawn() {
    // The particle template is only tested for; nothing is spawned.
    (void)ps.get();
}

}  // namespace rl
