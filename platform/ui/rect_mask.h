#pragma once
// RectMask: clips every graphic below its object (its own included) to its rect, so what lies
// outside is neither drawn nor hit.
#include "platform/engine/reflect.h"
#include "platform/ui/clipper.h"

namespace rl {

class RectMask : public Component, public Clipper {
public:
    bool clips() const override { return is_active_and_enabled(); }

    static void reflect(Reflect<RectMask>&) {}
};

}  // namespace rl
