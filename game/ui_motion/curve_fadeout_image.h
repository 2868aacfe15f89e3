#pragma once
// An image whose opacity runs from `initial_offset` to `final_offset`; it may hide itself at the
// end, and it switches `next_obj` on then. Slow motion (time scale up to 0.9) counts as paused.
#include "game/ui_motion/curve_motion.h"
#include "platform/ui/image.h"

namespace rl {

class curve_fadeout_image : public CurveMotion {
public:
    float initial_offset = 0.5f;
    float final_offset = 1.0f;
    bool should_disable = false;
    Vec4 initial_color{1.0f};
    Vec4 target_color{1.0f};

    static void reflect(Reflect<curve_fadeout_image>& r) {
        reflect_common(r);
        r.field("initial_offset", &curve_fadeout_image::initial_offset)
            .field("final_offset", &curve_fadeout_image::final_offset)
            .field("should_disable", &curve_fadeout_image::should_disable)
            .field("initial_color", &curve_fadeout_image::initial_color)
            .field("target_color", &curve_fadeout_image::target_color);
    }

protected:
    void set_up(bool first_start) override;
    void blend(float factor) override;
    float paused_threshold() const override { return 0.9f; }
    void after_step() override;

private:
    Ref<ui::Image> this_image;
};

}  // namespace rl
