#pragma once
// check: switches its object's animator back on once no house interstitial covers the screen.
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class Animator;

class check : public Component {
public:
    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<check>&) {}

private:
    Ref<Animator> anim;
};

}  // namespace rl
