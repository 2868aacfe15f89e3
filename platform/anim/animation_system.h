#pragma once
// Advances every enabled animator once a frame, after the updates and routines.
#include <vector>

#include "platform/engine/engine_system.h"

namespace rl {

class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    void add(Animator& animator);
    void remove(Animator& animator);
    void animate(float delta_time) override;

private:
    std::vector<Animator*> animators_;
};

}  // namespace rl
