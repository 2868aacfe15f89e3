#pragma once
// Keeps the clip's bullet display in step with the rounds in the player's rifle: each shot and
// each reload is handed to the display as its new count.
#include "platform/engine/reflect.h"

namespace rl {

class PlayerVitals;

class ClipCounter : public Component {
public:
    Ref<Object> player;  ///< the player; the object tagged "Player" when left empty

    void on_update() override;

    static void reflect(Reflect<ClipCounter>& r) { r.field("player", &ClipCounter::player); }

private:
    PlayerVitals* vitals();
    int shown_ = -1;  // the count last handed to the display; -1 before the first
};

}  // namespace rl
