/*
 * Grows an object's scale towards a final size and can pace the start of that growth by a sound.
 * The setup hook resets the step and scale and looks up the clip, the progress hook paces the pop
 * by clip length or speed, and the after-step hook watches `incrementStep` for the end of the
 * paced part and of the pop.
 */
#include "game/ui_motion/popup_scaling.h"

#include "game/ui_motion/game_manager1.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace rl {

void popup_scaling::set_up(bool first_start) {
    once = false;
    switch_next(false);
    if (!QuickSlideOnEnable) return;
    transform().set_local_scale(Vec3(initial_scale_factor));
    incrementStep = 0.0f;
    if (!is_sound_depended || GameManager1::isSoundMute) return;
    sound_player = get_component<AudioSource>();
    if (const auto clip = hit_clip()) sound_time = clip->length();
    if (!first_start) play_hit();
}

// Closes a share of the gap left from the current scale, so repeated calls compound: towards 1, a
// factor of 0.5 gives 0.5 from 0, then 0.75.
void popup_scaling::blend(float factor) {
    const Vec3 current = transform().local_scale();
    transform().set_local_scale(current + (Vec3(final_scale_factor) - current) * factor);
}

// Without a hit sound's length (muted, or no clip) a sound-paced pop runs at its speed.
float popup_scaling::progress_this_frame() const {
    if (is_sound_depended && sound_time > 0.0f) return time().delta_time() / sound_time;
    return CurveMotion::progress_this_frame();
}

void popup_scaling::after_step() {
    if (is_sound_depended && incrementStep >= 0.1f && !once) end_sound_pacing();
    if (incrementStep >= 1.0f) switch_next_once();
}

void popup_scaling::end_sound_pacing() {
    play_hit();
    if (const Object* effect = sound_end_effect.get()) {
        const Vec3 at = transform().position();
        engine().instantiate(*effect, Vec3(at.x, at.y, instantiate_z_pos), identity_rotation());
    }
    // Cleared so that after_step runs this once and progress falls back to the base pace.
    is_sound_depended = false;
}

std::shared_ptr<const SoundClip> popup_scaling::hit_clip() {
    if (hit_sound.empty()) return nullptr;
    return engine().system<AudioSystem>().clip(hit_sound);
}

// Nothing plays while sound is muted or without a sound source of its own.
void popup_scaling::play_hit() {
    AudioSource* player = sound_player.get();
    if (player == nullptr || GameManager1::isSoundMute) return;
    if (const auto clip = hit_clip()) player->play_one_shot(clip, 1.0f);
}

}  // namespace rl
