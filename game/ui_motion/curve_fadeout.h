#pragma once
// A raw image that fades in to full opacity: from half at its first start, from transparent at
// every later appearance.
#include "game/ui_motion/curve_motion.h"
#include "platform/ui/raw_image.h"

namespace rl {

class curve_fadeout : public CurveMotion {
public:
    Vec4 initial_color{1.0f};
    Vec4 target_color{1.0f};

    static void reflect(Reflect<curve_fadeout>& r) {
        reflect_common(r);
        r.field("initial_color", &curve_fadeout::initial_color).field("target_color", &curve_fadeout::target_color);
    }

protected:
    void set_up(bool first_start) override;
    void blend(float factor) override;

private:
    Ref<RawImage> this_image;
};

}  // namespace rl
