#pragma once
// ClipAnimation component: the object's clip animations ("legacy" animation), played by name
// and advanced with the animators once a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/engine/reflect.h"

namespace rl {

/// One clip as a scene file lists it.
struct AnimationClipSpec {
    std::string name;
    float length = 1.0f;  ///< seconds
    bool looping = false;
    float speed = 1.0f;

    static void reflect(Reflect<AnimationClipSpec>& r) {
        r.field("name", &AnimationClipSpec::name)
            .field("length", &AnimationClipSpec::length)
            .field("looping", &AnimationClipSpec::looping)
            .field("speed", &AnimationClipSpec::speed);
    }
};

class ClipAnimation : public Component {
public:
    ClipAnimation() { skip_frame_hooks(); }

    std::vector<AnimationClipSpec> clips;
    std::string clip;               ///< the default clip, played when enabled with play_automatically
    bool play_automatically = false;

    void on_enable() override;
    void on_disable() override;

    bool play(std::string_view name) { return player().play(name); }
    bool cross_fade(std::string_view name, float fade_seconds = 0.3f) { return player().cross_fade(name, fade_seconds); }
    void stop() { player().stop(); }
    bool is_playing(std::string_view name) { return player().is_playing(name); }
    /// Length in seconds; 0 (and a warning once) for an unknown name.
    float length(std::string_view name) { return player().length(name); }

    /// The clips, made from the fields on first use.
    ClipPlayer& player();
    /// Advances the clips (called by the animation system).
    void advance(float delta_time) { player().update(delta_time); }

    static void reflect(Reflect<ClipAnimation>& r) {
        r.field("clips", &ClipAnimation::clips)
            .field("clip", &ClipAnimation::clip)
            .field("play_automatically", &ClipAnimation::play_automatically);
    }

private:
    std::unique_ptr<ClipPlayer> player_;
};

}  // namespace rl
