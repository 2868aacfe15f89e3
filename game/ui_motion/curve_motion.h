#pragma once
// The stepping shared by the curve-driven slides, fades and pops: a progress t that runs to 1
// at `speed` per second of game time, a blend toward the target by the curve's factor each
// frame, a fixed step per frame while the game is (nearly) stopped, and objects switched on at
// a set point so that one animation can start the next.
#include <vector>

#include "platform/anim/curve_field.h"
#include "platform/engine/reflect.h"

namespace rl {

class CurveMotion : public Component {
public:
    AnimationCurve curve = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    float speed = 2.0f;             ///< progress per second of game time
    float incrementStep = 0.0f;     ///< the progress t; runs while below 1
    bool QuickSlideOnEnable = true; ///< back to the start pose and replay when enabled
    Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    std::vector<Ref<Object>> next_obj;

    void on_enable() override;
    void on_start() override;
    void on_update() override;

protected:
    /// The start pose, at the first start (`first_start`) and at every later enable.
    virtual void set_up(bool first_start) = 0;
    /// value = current + (target − current) × factor, applied.
    virtual void blend(float factor) = 0;
    /// No step this frame.
    virtual bool held() const { return false; }
    /// Time scale at or below which the fixed step runs.
    virtual float paused_threshold() const { return 0.1f; }
    virtual float paused_step() const { return 0.03f; }
    /// The blend factor of the fixed step: t itself, or the curve's factor.
    virtual float paused_factor() const { return clamp01(incrementStep); }
    /// Progress added after the blend.
    virtual float progress_this_frame() const;
    /// Before the step: the slides' set point.
    virtual void before_step() {}
    /// After the step: set points and end actions.
    virtual void after_step() {}

    float factor() const { return clamp01(curve.evaluate(incrementStep)); }
    /// Switches every `next_obj` on or off.
    void switch_next(bool on);
    /// Switches them on the first time it is called after a restart.
    void switch_next_once();

    template <class T>
    static void reflect_common(Reflect<T>& r) {
        r.field("curve", &CurveMotion::curve)
            .field("speed", &CurveMotion::speed)
            .field("incrementStep", &CurveMotion::incrementStep)
            .field("QuickSlideOnEnable", &CurveMotion::QuickSlideOnEnable)
            .field("quickSlideDistance", &CurveMotion::quickSlideDistance)
            .field("next_obj", &CurveMotion::next_obj);
    }

    bool first_time = true;  // the first enable comes before the first start and is skipped
    bool once = false;       // next_obj have been switched on
};

}  // namespace rl
