#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_animation.h"
#include "platform/anim/soldier_pose.h"
#include "platform/engine/engine.h"

namespace rl {

AnimatorController& Animator::controller() {
    if (!controller_) {
        controller_ = std::make_unique<AnimatorController>(object().path());
        if (preset == "soldier") SoldierPose::build_controller(*controller_);
    }
    return *controller_;
}

void Animator::on_create() { controller(); }

void Animator::on_enable() { engine().system<AnimationSystem>().add(*this); }

void Animator::on_disable() { engine().system<AnimationSystem>().remove(*this); }

void Animator::advance(float delta_time) {
    AnimatorController& c = controller();
    c.set_speed(speed);
    c.update(delta_time);
}

void AnimationSystem::add(Animator& animator) {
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
    for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->advance(delta_time);
    for (std::size_t i = 0; i < clip_animations_.size(); ++i) clip_animations_[i]->advance(delta_time);
}

}  // namespace rl
