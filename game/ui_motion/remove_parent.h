#pragma once
// An object placed under a parent in the scene that stands on its own once play starts.
#include "platform/engine/reflect.h"

namespace rl {

/// Detaches its object from its parent, in place, when it starts.
class remove_parent : public Component {
public:
    remove_parent() { skip_frame_hooks(); }
    void on_start() override { object().set_parent(nullptr, true); }
    static void reflect(Reflect<remove_parent>&) {}
};

}  // namespace rl
