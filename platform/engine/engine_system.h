#pragma once
// A service that takes part in the frame (physics, navigation, audio, render, input...).
namespace rl {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void input() {}
    virtual void physics_step(float delta_time) {}
    virtual void pointer_events() {}
    /// Navigation agents and animators.
    virtual void animate(float delta_time) {}
    virtual void audio(float delta_time) {}
    virtual void render() {}
    virtual void scene_unloaded(Scene& scene) {}
};

}  // namespace rl
