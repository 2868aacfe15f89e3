#pragma once
// Spinning icons. `rotate` turns its timed axes by game time (still while the game is paused);
// `Rotate` by real time (it keeps turning in pause). Both turn "y" by `speed` degrees every
// frame, whatever the clock. The two live together because they differ only in that clock.
#include <string>

#include "platform/engine/reflect.h"

namespace rl {

/// Turns `target` about its own axis named by `axis` ("y", "x", "-x", "z", "-z"); another name
/// logs a warning with the object's name and turns nothing.
void turn_along(Transform& target, const std::string& axis, float speed, float frame_seconds);

class rotate : public Component {
public:
    std::string rotate_along = "y";
    float speed = 10.0f;

    void on_update() override;
    static void reflect(Reflect<rotate>& r) {
        r.field("rotate_along", &rotate::rotate_along).field("speed", &rotate::speed);
    }
};

class Rotate : public Component {
public:
    std::string rotate_along = "y";
    float speed = 10.0f;

    void on_update() override;
    static void reflect(Reflect<Rotate>& r) {
        r.field("rotate_along", &Rotate::rotate_along).field("speed", &Rotate::speed);
    }
};

}  // namespace rl
