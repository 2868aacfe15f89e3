#pragma once
// Small pieces the soldier-side kit tests share.
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace rl::test {

/// An object made hidden, so the colliders added to it are registered with their final shape
/// when it is shown (not first with the defaults, then reshaped at the next physics step).
inline Object& hidden(Scene& scene, const std::string& name, Object* parent = nullptr) {
    Object& o = scene.create_object(name, parent);
    o.set_active(false);
    return o;
}

/// Tests run without a sound device, so sound timing follows the frames.
struct SilentAudio {
    SilentAudio() { AudioSystem::set_default_output(AudioOutput::silent); }
};

}  // namespace rl::test
