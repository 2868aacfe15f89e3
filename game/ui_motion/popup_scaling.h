#pragma once
// A pop: the object's uniform scale grows from `initial_scale_factor` to `final_scale_factor`.
// A sound-paced pop spends its first tenth as long as its hit sound lasts, then plays the sound
// again, drops its end effect and runs on at `speed`.
#include <memory>
#include <string>

#include "game/ui_motion/curve_motion.h"

namespace rl {

class AudioSource;
class SoundClip;

class popup_scaling : public CurveMotion {
public:
    popup_scaling() { speed = 1.0f; }

    float initial_scale_factor = 0.0f;
    float final_scale_factor = 1.0f;
    bool is_sound_depended = false;
    std::string hit_sound;        ///< clip asset path or generated name; empty for none
    Ref<Object> sound_end_effect; ///< template copied when the sound-paced part ends
    float instantiate_z_pos = -22.0f;

    static void reflect(Reflect<popup_scaling>& r) {
        reflect_common(r);
        r.field("initial_scale_factor", &popup_scaling::initial_scale_factor)
            .field("final_scale_factor", &popup_scaling::final_scale_factor)
            .field("is_sound_depended", &popup_scaling::is_sound_depended)
            .field("hit_sound", &popup_scaling::hit_sound)
            .field("sound_end_effect", &popup_scaling::sound_end_effect)
            .field("instantiate_z_pos", &popup_scaling::instantiate_z_pos);
    }

protected:
    void set_up(bool first_start) override;
    void blend(float factor) override;
    float paused_factor() const override { return factor(); }
    float progress_this_frame() const override;
    void after_step() override;

private:
    std::shared_ptr<const SoundClip> hit_clip();
    void play_hit();
    void end_sound_pacing();

    Ref<AudioSource> sound_player;
    float sound_time = 0.0f;  // seconds of the hit sound; 0 until taken
};

}  // namespace rl
