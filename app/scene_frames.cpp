#include "app/scene_frames.h"

#include "platform/engine/engine.h"

namespace rl {

long long SceneFrames::full_frames() const {
    return &engine_.scenes().active_scene() == counted_ ? frames_ : 0;
}

void SceneFrames::input() { frame_began_ = &engine_.scenes().active_scene(); }

// A scene loaded during this frame's updates did not run the frame from its start.
void SceneFrames::render() {
    const Scene* active = &engine_.scenes().active_scene();
    if (active != counted_) {
        counted_ = active;
        frames_ = 0;
    }
    if (frame_began_ == active) ++frames_;
}

// Forgotten at once, so a scene made later at the same address starts from none.
void SceneFrames::scene_unloaded(Scene& scene) {
    if (&scene == counted_) {
        counted_ = nullptr;
        frames_ = 0;
    }
    if (&scene == frame_began_) frame_began_ = nullptr;
}

}  // namespace rl
