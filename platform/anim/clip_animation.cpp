/*
 * Builds a ClipPlayer from the component's clip list on first use, and registers the component
 * with the AnimationSystem when enabled and removes it when disabled.
 */
#include "platform/anim/clip_animation.h"

#include "platform/anim/animation_system.h"
#include "platform/engine/engine.h"

namespace rl {

ClipPlayer& ClipAnimation::player() {
    // Edits to clips after this first build do not reach the player.
    if (!player_) {
        player_ = std::make_unique<ClipPlayer>(object().path());
        for (const AnimationClipSpec& c : clips) player_->add_clip(c.name, c.length, c.looping, c.speed);
    }
    return *player_;
}

void ClipAnimation::on_enable() {
    engine().system<AnimationSystem>().add(*this);
    if (play_automatically && !clip.empty()) play(clip);
}

void ClipAnimation::on_disable() {
    engine().system<AnimationSystem>().remove(*this);
    if (player_) player_->stop();
}

}  // namespace rl
