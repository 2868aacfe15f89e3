#pragma once
// The not-enough-coins panel: its opener shows it and hands over the panel to return to.
#include "platform/engine/reflect.h"

namespace rl {

class nec_selection : public Component {
public:
    Ref<Object> prev_panel;  ///< the panel to return to

    void set_prev_panel(Object* setter_obj) { prev_panel = setter_obj; }
    void ok_pressed();

    static void reflect(Reflect<nec_selection>& r) {
        r.field("prev_panel", &nec_selection::prev_panel)
            .method("set_prev_panel", &nec_selection::set_prev_panel)
            .method("ok_pressed", &nec_selection::ok_pressed);
    }
};

}  // namespace rl
