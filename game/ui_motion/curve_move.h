#pragma once
// The mission-end slide: also held while a gift weapon is shown or the rate-us panel is open.
#include "game/ui_motion/curve_slide.h"

namespace rl {

class curveMove : public CurveSlide {
public:
    Ref<Object> rate_us_panel;

    static void reflect(Reflect<curveMove>& r) {
        reflect_common(r);
        r.field("rate_us_panel", &curveMove::rate_us_panel).method("set_defined_pos", &curveMove::set_defined_pos);
    }

protected:
    bool held() const override;
};

}  // namespace rl
