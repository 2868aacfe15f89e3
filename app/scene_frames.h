#pragma once
// Counts the whole frames the active scene has run since it loaded. A switch comes at the end of
// a frame, so a scene's first frame is the one after: until it has run, its objects may be
// shown without having started, updated or been laid out.
#include "platform/engine/engine_system.h"

namespace rl {

class Engine;

class SceneFrames : public EngineSystem {
public:
    explicit SceneFrames(Engine& engine) : engine_(engine) {}

    /// Frames begun and taken to their render with the active scene; 0 for a scene just loaded.
    long long full_frames() const;

    void input() override;
    void render() override;
    void scene_unloaded(Scene& scene) override;

private:
    Engine& engine_;
    const Scene* counted_ = nullptr;      // the scene `frames_` belongs to
    const Scene* frame_began_ = nullptr;  // the scene active when this frame began
    long long frames_ = 0;
};

}  // namespace rl
