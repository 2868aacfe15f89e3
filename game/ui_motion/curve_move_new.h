#pragma once
// A panel or button that slides in from an offset; held while a house interstitial covers the screen.
#include "game/ui_motion/curve_slide.h"

namespace rl {

class CurveMoveNew : public CurveSlide {
public:
    static void reflect(Reflect<CurveMoveNew>& r) {
        reflect_common(r);
        r.method("set_defined_pos", &CurveMoveNew::set_defined_pos);
    }

protected:
    bool held() const override;
};

}  // namespace rl
