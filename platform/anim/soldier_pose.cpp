/*
 * Turns animator state into a pose computed from sines and constants, with no keyframes. sample()
 * reads the controller's current state and, during a cross-fade, the previous one; pose_of() maps
 * each state to an "AnimState" value, a phase and a recoil weight; pose() starts from the rest
 * skeleton, lays one motion over it and adds the kick last. The results are relative to parent
 * joints, so a caller that draws them passes them through model_space() first. build_controller()
 * must have filled the controller before a SoldierPose is constructed, because the constructor
 * finds the states by name.
 */
#include "platform/anim/soldier_pose.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

using Part = SoldierPose::Part;
using Pose = SoldierPose::Pose;

constexpr float kTau = 6.28318531f;

// Indexed by "AnimState" value, so the order must match kStand, kWalk, kRun and kAim. The
// constructor looks the states up by these same strings.
constexpr const char* kStateNames[] = {"Idle", "Walk", "Run", "Aim"};
// Time for one full cycle of each state, in the order of kStateNames: a walk takes 1.0 for a left
// and a right step together, a run 0.6.
constexpr float kStateLengths[] = {2.0f, 1.0f, 0.6f, 1.5f};
constexpr float kFireLength = 0.35f;  // one recoil
constexpr float kBlendSeconds = 0.15f;

/// A hanging limb swung so that its far end moves forward by `degrees`.
Quat swing(float degrees) { return euler(-degrees, 0.0f, 0.0f); }
/// Leans a part's up axis forward by `degrees`.
Quat lean(float degrees) { return euler(degrees, 0.0f, 0.0f); }

PartPose& at(Pose& pose, Part part) { return pose[SoldierPose::index(part)]; }

// Joint offsets of an upright body, each from its parent, with left at negative x and identity
// rotations. The rifle stays at the origin here because every motion places it, through carry() or
// in aim().
Pose rest() {
    Pose p{};
    at(p, Part::pelvis).position = {0.0f, 1.0f, 0.0f};
    at(p, Part::torso).position = {0.0f, 0.1f, 0.0f};
    at(p, Part::head).position = {0.0f, 0.6f, 0.0f};
    at(p, Part::upper_arm_left).position = {-0.22f, 0.52f, 0.0f};
    at(p, Part::upper_arm_right).position = {0.22f, 0.52f, 0.0f};
    at(p, Part::lower_arm_left).position = {0.0f, -0.3f, 0.0f};
    at(p, Part::lower_arm_right).position = {0.0f, -0.3f, 0.0f};
    at(p, Part::upper_leg_left).position = {-0.1f, -0.05f, 0.0f};
    at(p, Part::upper_leg_right).position = {0.1f, -0.05f, 0.0f};
    at(p, Part::lower_leg_left).position = {0.0f, -0.45f, 0.0f};
    at(p, Part::lower_leg_right).position = {0.0f, -0.45f, 0.0f};
    return p;
}

/// Rifle held low across the chest, arms bent round it.
void carry(Pose& p, float height, float tilt_down, float across) {
    // The arm angles below are constants, not solved from the rifle's placement: height, tilt_down
    // and across move the rifle alone. Rifle and upper arms are children of the torso, so all of
    // them follow its lean and twist.
    at(p, Part::rifle).position = {0.05f, height, 0.3f};
    at(p, Part::rifle).rotation = euler(tilt_down, -across, 0.0f);
    at(p, Part::upper_arm_right).rotation = swing(25.0f);
    at(p, Part::lower_arm_right).rotation = swing(55.0f);
    at(p, Part::upper_arm_left).rotation = euler(-40.0f, 0.0f, -15.0f);
    at(p, Part::lower_arm_left).rotation = swing(50.0f);
}

struct Gait {
    float leg_swing;  // degrees each way
    float knee;       // extra knee bend while a leg swings through
    float bob;        // metres the pelvis drops at double support
    float lean;       // degrees of forward lean
};

// One phase cycle is two steps, the legs swinging in opposition. For the walk at phase 0.25, s is
// 1 and c is 0: the left leg is 25 degrees forward, the right 25 back, and the pelvis has dropped
// 0.03 to 0.97.
void stride(Pose& p, float phase, const Gait& gait) {
    const float s = std::sin(kTau * phase);
    const float c = std::cos(kTau * phase);
    // Squaring s gives two dips per cycle, one for each time the legs are furthest apart, at
    // phases 0.25 and 0.75.
    at(p, Part::pelvis).position.y -= gait.bob * s * s;
    // The twist is applied first and the lean after it, so the body leans straight ahead however
    // far the shoulders have turned.
    at(p, Part::torso).rotation = lean(gait.lean) * euler(0.0f, 4.0f * s, 0.0f);
    at(p, Part::upper_leg_left).rotation = swing(gait.leg_swing * s);
    at(p, Part::upper_leg_right).rotation = swing(-gait.leg_swing * s);
    // Knees fold while the leg travels forward, so the foot clears the ground.
    at(p, Part::lower_leg_left).rotation = lean(5.0f + gait.knee * std::max(0.0f, c));
    // c is the rate at which the left leg moves forward, and its negative that of the right.
    // Walking at phase 0, the left knee is bent 5 + 35 = 40 degrees and the right only 5; at phase
    // 0.5 they trade places. Lower legs use lean() rather than swing() because a knee folds the
    // foot backward.
    at(p, Part::lower_leg_right).rotation = lean(5.0f + gait.knee * std::max(0.0f, -c));
}

void stand(Pose& p, float phase) {
    const float breath = std::sin(kTau * phase);
    at(p, Part::torso).rotation = lean(1.0f * breath);
    at(p, Part::head).rotation = lean(-0.5f * breath);
    at(p, Part::lower_leg_left).rotation = lean(3.0f);
    at(p, Part::lower_leg_right).rotation = lean(3.0f);
    carry(p, 0.2f, 20.0f, 35.0f);
}

void aim(Pose& p, float phase) {
    const float sway = std::sin(kTau * phase);
    at(p, Part::torso).rotation = lean(0.5f * sway);
    at(p, Part::head).rotation = lean(6.0f);  // down along the sights
    // Only the position is set: the rotation stays the identity from rest(), which points the
    // barrel straight along the torso's forward axis.
    at(p, Part::rifle).position = {0.12f, 0.45f, 0.32f};
    at(p, Part::upper_arm_right).rotation = euler(-60.0f, 0.0f, 20.0f);
    at(p, Part::lower_arm_right).rotation = swing(30.0f);
    at(p, Part::upper_arm_left).rotation = euler(-80.0f, 0.0f, -10.0f);
    at(p, Part::lower_arm_left).rotation = swing(10.0f);
    at(p, Part::upper_leg_left).rotation = swing(12.0f);
    at(p, Part::upper_leg_right).rotation = swing(-10.0f);
    at(p, Part::lower_leg_left).rotation = lean(8.0f);
    at(p, Part::lower_leg_right).rotation = lean(4.0f);
}

/// The kick of a shot: the rifle comes back and its muzzle climbs, the shoulders give.
void recoil(Pose& p, float w) {
    // These lines adjust what is already in the pose, so the base motion must have been written
    // first. At w = 1 an aimed rifle moves from z 0.32 back to 0.26. The extra rotations multiply
    // from the left, which turns each part about its parent's axes, on top of the angle it already
    // had.
    at(p, Part::rifle).position.z -= 0.06f * w;
    at(p, Part::rifle).rotation = lean(-8.0f * w) * at(p, Part::rifle).rotation;
    at(p, Part::torso).rotation = lean(-3.0f * w) * at(p, Part::torso).rotation;
    at(p, Part::head).rotation = lean(-2.0f * w) * at(p, Part::head).rotation;
    at(p, Part::upper_arm_right).rotation = swing(-5.0f * w) * at(p, Part::upper_arm_right).rotation;
}

// Blends joints in their parents' space, so limbs turn about their joints rather than shrinking as
// they would if model-space positions were mixed. A t of 0 gives `from`, 1 gives `to`.
Pose blend(const Pose& from, const Pose& to, float t) {
    Pose out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = lerp(from[i].position, to[i].position, t);
        out[i].rotation = slerp(from[i].rotation, to[i].rotation, t);
    }
    return out;
}

}  // namespace

Pose SoldierPose::pose(int anim_state, float phase, float attack_weight) {
    // A phase of 2.3 becomes 0.3. The motions depend only on the sine and cosine of whole cycles,
    // so wrapping leaves the pose the same and keeps the angle small.
    const float cycle = repeat(phase, 1.0f);
    Pose p = rest();
    switch (anim_state) {
        case kWalk:
            stride(p, cycle, {25.0f, 35.0f, 0.03f, 3.0f});
            carry(p, 0.2f, 20.0f, 35.0f);
            break;
        case kRun:
            stride(p, cycle, {45.0f, 70.0f, 0.06f, 12.0f});
            carry(p, 0.3f, 10.0f, 45.0f);
            break;
        case kAim: aim(p, cycle); break;
        default: stand(p, cycle); break;
    }
    const float w = clamp01(attack_weight);
    // Last, because the kick is relative to the motion below it; a weight of zero leaves the pose
    // untouched.
    if (w > 0.0f) recoil(p, w);
    return p;
}

// Walks the parts in enum order, so a parent's entry in `out` is already resolved when its child
// reads it; reordering Part with a child before its parent would break this. The pelvis is copied
// as it is. At rest the head comes out at y = 1.0 + 0.1 + 0.6 = 1.7.
Pose SoldierPose::model_space(const Pose& local) {
    Pose out = local;
    for (std::size_t i = 1; i < kPartCount; ++i) {
        const PartPose& up = out[index(parent(static_cast<Part>(i)))];
        out[i].position = up.position + up.rotation * local[i].position;
        out[i].rotation = up.rotation * local[i].rotation;
    }
    return out;
}

SoldierPose::Part SoldierPose::parent(Part part) {
    switch (part) {
        case Part::torso:
        case Part::upper_leg_left:
        case Part::upper_leg_right: return Part::pelvis;
        case Part::head:
        case Part::upper_arm_left:
        case Part::upper_arm_right:
        case Part::rifle: return Part::torso;
        case Part::lower_arm_left: return Part::upper_arm_left;
        case Part::lower_arm_right: return Part::upper_arm_right;
        case Part::lower_leg_left: return Part::upper_leg_left;
        case Part::lower_leg_right: return Part::upper_leg_right;
        default: return Part::pelvis;
    }
}

// Limb boxes hang from their joint: the centre is half the length below it, as in 0.45 long and
// -0.225 down, so rotating the joint swings the limb from its top end. The lengths should be kept
// in step with the offsets in rest().
PartShape SoldierPose::shape(Part part) {
    switch (part) {
        case Part::pelvis: return {{0.34f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.0f}};
        case Part::torso: return {{0.4f, 0.55f, 0.24f}, {0.0f, 0.3f, 0.0f}};
        case Part::head: return {{0.2f, 0.24f, 0.22f}, {0.0f, 0.14f, 0.0f}};
        case Part::upper_arm_left:
        case Part::upper_arm_right: return {{0.1f, 0.3f, 0.1f}, {0.0f, -0.15f, 0.0f}};
        case Part::lower_arm_left:
        case Part::lower_arm_right: return {{0.09f, 0.28f, 0.09f}, {0.0f, -0.14f, 0.0f}};
        case Part::upper_leg_left:
        case Part::upper_leg_right: return {{0.14f, 0.45f, 0.14f}, {0.0f, -0.225f, 0.0f}};
        case Part::lower_leg_left:
        case Part::lower_leg_right: return {{0.12f, 0.45f, 0.12f}, {0.0f, -0.225f, 0.0f}};
        case Part::rifle: return {{0.05f, 0.08f, 1.1f}, {0.0f, 0.0f, 0.25f}};
    }
    // Reached only by a value outside the enum; the box then has no size.
    return {};
}

void SoldierPose::build_controller(AnimatorController& controller) {
    const ParameterId anim_state = controller.add_parameter("AnimState", ParameterKind::integer);
    const ParameterId attack = controller.add_parameter("Attack", ParameterKind::trigger);
    std::array<StateId, 4> states;
    // states[i] is the state for "AnimState" i; the transitions below rely on that.
    for (int i = 0; i < 4; ++i) {
        states[i] = controller.add_state(kStateNames[i], kStateLengths[i], true);
    }
    const StateId fire = controller.add_state("Fire", kFireLength, false);

    // A new shot restarts the kick, whatever the soldier is doing.
    Transition shot;
    shot.to = fire;
    shot.conditions = {{attack, ConditionMode::trigger}};
    shot.duration = 0.05f;
    // Lets a trigger that arrives during Fire start Fire again instead of waiting for it to end.
    shot.can_transition_to_self = true;
    controller.add_transition(shot);
    for (int to = 0; to < 4; ++to) {
        Transition change;
        change.to = states[to];
        change.conditions = {{anim_state, ConditionMode::equals, static_cast<float>(to)}};
        change.duration = kBlendSeconds;
        for (int from = 0; from < 4; ++from) {
            // Each state is linked to the three others, twelve transitions in all. None leads to
            // itself, since a state's own condition stays true for as long as "AnimState" keeps
            // its value.
            if (from == to) continue;
            change.from = states[from];
            controller.add_transition(change);
        }
        // The kick plays to its end before the body follows "AnimState" again.
        change.from = fire;
        // Set after the inner loop, so that only the way out of Fire waits; the transitions
        // between the looping states were added without it and can start at once.
        change.exit_time = 1.0f;
        controller.add_transition(change);
    }
}

SoldierPose::SoldierPose(const AnimatorController& controller) : fire_(controller.find_state("Fire")) {
    for (int i = 0; i < 4; ++i) by_anim_state_[i] = controller.find_state(kStateNames[i]);
}

// The fade weight is the share of the current state: 0 shows only the previous pose, 1 only the
// current one. Both are computed at their own times, so the outgoing motion can keep moving while
// it fades.
Pose SoldierPose::sample(const AnimatorController& controller) const {
    const Pose current = pose_of(controller.current_state(), controller.normalized_time());
    if (!controller.in_transition()) return current;
    const Pose previous = pose_of(controller.previous_state(), controller.previous_normalized_time());
    return blend(previous, current, controller.fade_weight());
}

Pose SoldierPose::pose_of(StateId state, float normalized) const {
    // The validity test stops an invalid state id from matching an equally invalid fire_.
    if (state.valid() && state == fire_) {
        // The kick starts at full strength and dies away quickly: halfway through, the weight is
        // 0.5 squared, 0.25. Without the floor at zero, squaring would make it grow again past the
        // end, back to 0.25 at 1.5.
        const float left = std::max(0.0f, 1.0f - normalized);
        return pose(kAim, normalized, left * left);
    }
    const auto found = std::find(by_anim_state_.begin(), by_anim_state_.end(), state);
    // The position in by_anim_state_ is itself the "AnimState" value; a state that is not in the
    // table is shown standing.
    const int anim_state = found == by_anim_state_.end() ? kStand : static_cast<int>(found - by_anim_state_.begin());
    return pose(anim_state, normalized, 0.0f);
}

}  // namespace rl
