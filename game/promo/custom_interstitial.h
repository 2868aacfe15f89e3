#pragma once
// The house interstitial. For now only its on-screen flag, which the interface motion reads to
// hold its slides while the interstitial covers the screen.
#include "platform/engine/reflect.h"

namespace rl {

class Custom_Interstitial : public Component {
public:
    /// A house interstitial is on screen.
    static inline bool custom_ins_started = false;

    static void reflect(Reflect<Custom_Interstitial>&) {}
};

}  // namespace rl
