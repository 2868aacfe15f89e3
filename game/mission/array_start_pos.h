#pragma once
// The level descriptor: puts the player at the level's start position and can release
// escape targets one per frame.
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class array_start_pos : public Component {
public:
    /// First of the mission set-up: the starter's placement must be the one that stays.
    static constexpr int execution_order = -200;

    Ref<Object> player_start_pos;
    bool is_escape_mission = false;
    std::vector<Ref<Object>> gentle_man_pos_escape_mission;
    Ref<Object> gentleman_prefab;
    int spwan_gentle_man_escape_mission = 0;  ///< how many escape targets to create
    int temp_var = 0;                         ///< how many were created
    bool yes_spawn = false;                   ///< creation running

    void on_create() override;
    void on_update() override;
    void spawn_gentle_man();

    static void reflect(Reflect<array_start_pos>& r);
};

}  // namespace rl
