#pragma once
// The death sound of a soldier, on a child of the soldier.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class EnemyDeathSystem : public Component {
public:
    std::vector<std::string> DieClips;  ///< sound files under assets/, one is chosen at random
    Ref<Object> ps;                     ///< particle template

    void on_start() override;
    void PlaySound();
    void particleSpawn();

    /// The clip loaded for this soldier, or -1.
    int chosen_clip() const { return chosen_clip_; }
    int times_played() const { return times_played_; }

    static void reflect(Reflect<EnemyDeathSystem>& r) {
        r.field("DieClips", &EnemyDeathSystem::DieClips)
            .field("ps", &EnemyDeathSystem::ps)
            .method("PlaySound", &EnemyDeathSystem::PlaySound)
            .method("particleSpawn", &EnemyDeathSystem::particleSpawn);
    }

private:
    int chosen_clip_ = -1;
    int times_played_ = 0;
};

}  // namespace rl
