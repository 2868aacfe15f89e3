#pragma once
// Marks that time a frame's phases. Registered before and after a system, a pair of marks
// brackets exactly that system's work; between one mark's pointer phase and its animation phase
// run the on_update hooks and the routines.
#include <chrono>

#include "platform/engine/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"

namespace rl::bench {

using Clock = std::chrono::steady_clock;

inline double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

/// Notes the time the frame reaches it in the physics, pointer and animation phases.
template <int N>
class PhaseMark : public EngineSystem {
public:
    explicit PhaseMark(Engine&) {}
    void physics_step(float) override { physics_at = Clock::now(); }
    void pointer_events() override { pointer_at = Clock::now(); }
    void animate(float) override { animate_at = Clock::now(); }
    Clock::time_point physics_at;
    Clock::time_point pointer_at;
    Clock::time_point animate_at;
};

/// Bullet's step and Detour's crowd (NavSystem's animate) bracketed by marks. Systems run in the
/// order they were made, so this must make physics and navigation before anything else does.
class PhysicsAndCrowdMarks {
public:
    explicit PhysicsAndCrowdMarks(Engine& engine)
        : before_physics_(engine.system<PhaseMark<0>>()),
          after_physics_(mark_after<PhysicsSystem, 1>(engine)),
          after_crowd_(mark_after<NavSystem, 2>(engine)) {}

    /// Of the last frame, in microseconds.
    double physics_us() const { return micros(after_physics_.physics_at - before_physics_.physics_at); }
    double crowd_us() const { return micros(after_crowd_.animate_at - after_physics_.animate_at); }
    /// The on_update hooks and routines (senses, idle and attack routines, weapons).
    double behaviour_us() const { return micros(after_physics_.animate_at - after_physics_.pointer_at); }

private:
    template <class System, int N>
    static const PhaseMark<N>& mark_after(Engine& engine) {
        engine.system<System>();
        return engine.system<PhaseMark<N>>();
    }

    const PhaseMark<0>& before_physics_;
    const PhaseMark<1>& after_physics_;
    const PhaseMark<2>& after_crowd_;
};

}  // namespace rl::bench
