#pragma once
// The air-strike jet: flies straight on along its facing, then leaves the scene.
#include "platform/engine/reflect.h"

namespace rl {

class JetFlyOver : public Component {
public:
    float speed = 60.0f;    ///< units per second of game time
    float lifetime = 4.0f;  ///< seconds before the jet is gone

    void on_update() override;

    static void reflect(Reflect<JetFlyOver>& r) {
        r.field("speed", &JetFlyOver::speed).field("lifetime", &JetFlyOver::lifetime);
    }

private:
    float flown_ = 0.0f;
};

}  // namespace rl
