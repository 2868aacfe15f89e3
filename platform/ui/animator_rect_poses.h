#pragma once
// AnimatorRectPoses: moves its interface rect to the position listed for the current state of
// the animator on the same object (a button that slides out and back), easing there in real
// time so it also moves while the game stands still.
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace rl {

class AnimatorRectPoses : public Component {
public:
    std::vector<std::string> states;  ///< animator state names
    std::vector<Vec2> positions;      ///< the rect's anchored position in the state of the same index
    float seconds = 0.25f;            ///< roughly how long a move takes

    void on_update() override;

    static void reflect(Reflect<AnimatorRectPoses>& r) {
        r.field("states", &AnimatorRectPoses::states)
            .field("positions", &AnimatorRectPoses::positions)
            .field("seconds", &AnimatorRectPoses::seconds);
    }
};

}  // namespace rl
