#pragma once
// Advances every enabled animator and clip animation once a frame, after the updates and routines.
#include <vector>

#include "platform/engine/engine_system.h"

namespace rl {

class Animator;
class ClipAnimation;
class Engine;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ClipAnimation& animation);
    void remove(ClipAnimation& animation);
    void animate(float delta_time) override;

private:
    std::vector<Animator*> animators_;
    std::vector<ClipAnimation*> clip_animations_;
};

}  // namespace rl
