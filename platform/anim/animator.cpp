/*
 * Connects animator components to the per-frame animation pass. A component builds its controller
 * on first use, joins the system's list when enabled and leaves it when disabled; the system then
 * advances the animators, followed by the clip animations.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_animation.h"
#include "platform/anim/soldier_pose.h"
#include "platform/engine/engine.h"

namespace rl {
namespace {

// An interface element that slides out and back: each bool takes it to its state.
void build_slide_controller(AnimatorController& c) {
    const ParameterId out = c.add_parameter("move_out", ParameterKind::boolean);
    const ParameterId back = c.add_parameter("move_back", ParameterKind::boolean);
    // The first state added is the one a controller starts in, so the element begins in "back".
    const StateId at_back = c.add_state("back", 0.25f, false);
    const StateId at_out = c.add_state("out", 0.25f, false);
    c.add_transition({.to = at_out, .conditions = {{out, ConditionMode::is_true}}});
    c.add_transition({.to = at_back, .conditions = {{back, ConditionMode::is_true}}});
}

}  // namespace

// Built on demand, so parameters can be set before on_create runs. The preset is read just once,
// and a name other than the two tested leaves the controller without states.
AnimatorController& Animator::controller() {
    if (!controller_) {
        controller_ = std::make_unique<AnimatorController>(object().path());
        if (preset == "soldier") SoldierPose::build_controller(*controller_);
        else if (preset == "slide") build_slide_controller(*controller_);
    }
    return *controller_;
}

void Animator::on_create() { controller(); }

void Animator::on_enable() { engine().system<AnimationSystem>().add(*this); }

// The system holds plain pointers, so a component must leave the list before it is destroyed.
void Animator::on_disable() { engine().system<AnimationSystem>().remove(*this); }

void Animator::advance(float delta_time) {
    AnimatorController& c = controller();
    // Copied every frame so that a changed `speed` field takes effect at the next advance.
    c.set_speed(speed);
    c.update(delta_time);
}

void AnimationSystem::add(Animator& animator) {
    // A second entry would advance the same animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::add(ClipAnimation& animation) {
    if (std::find(clip_animations_.begin(), clip_animations_.end(), &animation) == clip_animations_.end()) {
        clip_animations_.push_back(&animation);
    }
}

void AnimationSystem::remove(ClipAnimation& animation) { std::erase(clip_animations_, &animation); }

void AnimationSystem::animate(float delta_time) {
    // Looping by index stays valid if an advance adds an entry and the vector reallocates.
    for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->advance(delta_time);
    for (std::size_t i = 0; i < clip_animations_.size(); ++i) clip_animations_[i]->advance(delta_time);
}

}  // namespace rl
