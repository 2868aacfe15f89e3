#pragma once
// The mission manager: resets the mission counters and hands a won or lost mission to the
// in-mission interface, with its voice line.
#include "platform/engine/reflect.h"

namespace rl {

class EnemyWaveSystem;

class GameManager : public Component {
public:
    /// After the level descriptor, before the mission starter.
    static constexpr int execution_order = -100;

    // Kept for the whole run.
    static inline int level_no = 1;
    static inline int weapon_upgrade_no = 0;
    static inline int soldier_killed = 0;
    static inline int head_shot_count = 0;
    static inline int humvee_destroyed = 0;
    static inline int heli_destroyed = 0;
    static inline bool game_end_bool = false;

    bool game_end_called = false;  ///< the end sequence has run
    bool is_game_status = false;   ///< its result: true won, false lost
    Ref<EnemyWaveSystem> WaveSystem;

    void on_create() override;
    void on_start() override;

    void call_game_end();
    void send_msg_for_game_end();
    void player_dead();
    void game_lost_called();
    void game_won_called();
    bool is_game_ended() const { return game_end_called; }
    void CallGameWon();
    /// The player died: the soldiers stop and the mission is lost.
    void CallGameFail();

    static void reflect(Reflect<GameManager>& r);
};

}  // namespace rl
