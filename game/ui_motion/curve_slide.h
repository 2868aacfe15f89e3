#pragma once
// What the two slides share: they move their object back by an offset and blend its local
// position toward the place it was created at, switching `next_obj` on at t 0.4.
#include "game/ui_motion/curve_motion.h"

namespace rl {

class CurveSlide : public CurveMotion {
public:
    void on_create() override;
    /// Puts the object at its rest place, taken as a world position.
    void set_defined_pos();

protected:
    void set_up(bool first_start) override;
    void blend(float factor) override;
    float paused_step() const override { return 0.025f; }
    void before_step() override;

    Transform* thisTransform = nullptr;
    Vec3 targetToReach{0.0f};  // the local position at creation
};

}  // namespace rl
