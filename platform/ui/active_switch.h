#pragma once
// ActiveSwitch: lets a button show or hide the object it sits on, for panels opened straight
// from a button with no menu code between ("on_click": [{"target": "Canvas/Panel", "method": "show"}]).
#include "platform/engine/reflect.h"

namespace rl {

class ActiveSwitch : public Component {
public:
    ActiveSwitch() { skip_frame_hooks(); }

    void show() { object().set_active(true); }
    void hide() { object().set_active(false); }
    void set_active(bool shown) { object().set_active(shown); }

    static void reflect(Reflect<ActiveSwitch>& r) {
        r.method("show", &ActiveSwitch::show).method("hide", &ActiveSwitch::hide).method("set_active", &ActiveSwitch::set_active);
    }
};

}  // namespace rl
