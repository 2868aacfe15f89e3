#pragma once
// The aiming-sensitivity slider of the settings: shows half the stored factor, stores twice
// the slider's value within 0.1 to 2.0.
#include "platform/engine/reflect.h"
#include "platform/ui/slider.h"

namespace rl {

class sensitivity_value : public Component {
public:
    sensitivity_value() { skip_frame_hooks(); }

    Ref<Slider> sen_slider;

    void on_enable() override { set_value(); }
    void on_start() override { set_value(); }
    void set_value();
    /// The slider's value-changed event.
    void on_slider_change();

    static void reflect(Reflect<sensitivity_value>& r) {
        r.field("sen_slider", &sensitivity_value::sen_slider)
            .method("set_value", &sensitivity_value::set_value)
            .method("on_slider_change", &sensitivity_value::on_slider_change);
    }
};

}  // namespace rl
