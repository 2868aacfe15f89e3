#pragma once
// The "soldiers left" count of the in-play panel: the living soldiers of the current wave and
// every soldier of the waves still to come.
#include "platform/engine/reflect.h"

namespace rl {

class EnemyWaveSystem;
class Text;

class SoldiersLeftCounter : public Component {
public:
    // A display: after everything that moves, shoots and counts in the frame.
    static constexpr int execution_order = 900;

    Ref<EnemyWaveSystem> wave_system;  ///< unset: on the object tagged "wavesystem"
    Ref<Text> count_text;

    void on_start() override;
    void on_late_update() override;

    /// Soldiers of the level that still have to fall, a soldier counting as fallen when it is shot dead.
    static int soldiers_left(const EnemyWaveSystem& waves);

    static void reflect(Reflect<SoldiersLeftCounter>& r);

private:
    int shown_ = -1;
};

}  // namespace rl
