#pragma once
// A mark that is drawn in (its image fills up) and then stretched to a slightly random size.
#include "platform/engine/reflect.h"
#include "platform/ui/image.h"

namespace rl {

class scratch_effect : public Component {
public:
    float time_of_scrath = 0.25f;   ///< seconds to draw the mark in
    float time_of_scaling = 1.5f;   ///< seconds to stretch it
    Ref<ui::Image> child_image;     ///< the mark
    Ref<ui::Image> my_image;        ///< the image on this object
    float scrath_lerper = 0.0f;
    float scaling_lerper = 0.0f;
    Vec3 initial_scale{1.0f};
    Vec3 final_scale{1.0f};

    void on_start() override;
    void on_update() override;

    static void reflect(Reflect<scratch_effect>& r) {
        r.field("time_of_scrath", &scratch_effect::time_of_scrath)
            .field("time_of_scaling", &scratch_effect::time_of_scaling)
            .field("child_image", &scratch_effect::child_image)
            .field("my_image", &scratch_effect::my_image)
            .field("scrath_lerper", &scratch_effect::scrath_lerper)
            .field("scaling_lerper", &scratch_effect::scaling_lerper)
            .field("initial_scale", &scratch_effect::initial_scale)
            .field("final_scale", &scratch_effect::final_scale);
    }
};

}  // namespace rl
