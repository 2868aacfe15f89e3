#pragma once
// Gives the radio voice its cues from the mission as it goes: a head shot, the last few
// soldiers of a wave counted down, other kills, each wave after the first, and the win when
// the last soldier falls. It sits beside the voice-over player and speaks through its named
// operations.
#include "platform/engine/reflect.h"

namespace rl {

class EnemyWaveSystem;
class InGameGUI;

class RadioCues : public Component {
public:
    Ref<Object> wave_system;  ///< the object carrying the mission's EnemyWaveSystem
    int countdown_from = 5;   ///< soldiers left in a wave from which the radio counts them down

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<RadioCues>& r) {
        r.field("wave_system", &RadioCues::wave_system).field("countdown_from", &RadioCues::countdown_from);
    }

private:
    EnemyWaveSystem* waves() const;
    /// The mission's interface, reached through the wave system's mission manager.
    const InGameGUI* mission() const;
    void take_counts();

    int kills_ = 0;
    int head_shots_ = 0;
    int waves_ = 0;
    bool ended_ = false;  // the mission is decided: the radio has had its last word
};

}  // namespace rl
