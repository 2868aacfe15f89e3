#pragma once
// An effect that hides itself a while after each appearance.
#include "platform/engine/reflect.h"

namespace rl {

class diable_after : public Component {
public:
    diable_after() { skip_frame_hooks(); }

    float disable_after = 1.5f;  ///< seconds of game time

    void on_enable() override;
    /// Hides its own object.
    void disable();

    static void reflect(Reflect<diable_after>& r) {
        r.field("disable_after", &diable_after::disable_after).method("disable", &diable_after::disable);
    }
};

}  // namespace rl
