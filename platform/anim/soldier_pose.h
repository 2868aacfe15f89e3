#pragma once
// The soldier's body, posed by code: no skinned art, one box per part. The pose follows the
// soldier animator's "AnimState" (0 stand, 1 walk, 2 run, 3 aim) and the "Attack" recoil.
#include <array>
#include <cstddef>

#include "platform/anim/animator_controller.h"
#include "platform/engine/math.h"

namespace rl {

/// Joint of one body part, relative to its parent part (the soldier's root for the pelvis).
struct PartPose {
    Vec3 position{0.0f};          ///< metres, in the parent's space
    Quat rotation{1, 0, 0, 0};    ///< local rotation
};

/// The box drawn for a part, in the part's own space.
struct PartShape {
    Vec3 size{0.0f};    ///< full extents in metres
    Vec3 centre{0.0f};  ///< box centre from the joint
};

class SoldierPose {
public:
    /// Parents come before their children.
    enum class Part {
        pelvis,
        torso,
        head,
        upper_arm_left,
        lower_arm_left,
        upper_arm_right,
        lower_arm_right,
        upper_leg_left,
        lower_leg_left,
        upper_leg_right,
        lower_leg_right,
        rifle,
    };
    static constexpr std::size_t kPartCount = 12;
    using Pose = std::array<PartPose, kPartCount>;

    /// Values of the animator's "AnimState".
    static constexpr int kStand = 0;
    static constexpr int kWalk = 1;
    static constexpr int kRun = 2;
    static constexpr int kAim = 3;

    /// The pose for an "AnimState" value (others count as standing), the phase of the gait or
    /// breathing cycle (any value; 1 is one cycle) and the recoil weight 0..1 of a shot.
    static Pose pose(int anim_state, float phase, float attack_weight);
    /// Joints in the soldier's own space (parents applied), for drawing.
    static Pose model_space(const Pose& local);
    /// Index into a Pose.
    static constexpr std::size_t index(Part part) { return static_cast<std::size_t>(part); }
    /// The parent part; the pelvis is its own parent (the root).
    static Part parent(Part part);
    static PartShape shape(Part part);

    /// Adds the soldier's parameters ("AnimState" int, "Attack" trigger), its states
    /// (Idle, Walk, Run, Aim, Fire) and their transitions to an empty controller.
    static void build_controller(AnimatorController& controller);

    /// Remembers the states of a controller made by build_controller.
    explicit SoldierPose(const AnimatorController& controller);
    /// The pose the controller's state asks for, blended across a cross-fade.
    Pose sample(const AnimatorController& controller) const;

private:
    Pose pose_of(StateId state, float normalized) const;

    std::array<StateId, 4> by_anim_state_;
    StateId fire_;
};

}  // namespace rl
