#pragma once
// The same as remove_parent, under the name other scenes use.
#include "platform/engine/reflect.h"

namespace rl {

/// Detaches its object from its parent, in place, when it starts.
class disbale_parent : public Component {
public:
    disbale_parent() { skip_frame_hooks(); }
    void on_start() override { object().set_parent(nullptr, true); }
    static void reflect(Reflect<disbale_parent>&) {}
};

}  // namespace rl
