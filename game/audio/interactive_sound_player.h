#pragma once
// The mission's radio voice: spoken lines and a few effects on one sound source. Most lines play
// at once; the queued ones wait for the line before them, so two orders are not spoken over
// each other. Nothing starts while sound effects are muted.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class AudioSource;
class SoundClip;

class interactive_sound_player : public Component {
public:
    Ref<AudioSource> audio_player;  ///< the object's own source, taken before the first frame
    float generic_vol = 1.0f;       ///< volume of queued lines and of the enemies-left line
    std::shared_ptr<const SoundClip> current_clip;  ///< the last line started through the queue
    std::shared_ptr<const SoundClip> queued_clip;   ///< the line waiting in the queue
    bool is_queued = false;

    // Clips by asset path (or generated name); an empty name is no clip.
    std::vector<std::string> mans_left;  ///< enemies-left lines, indexed by the number announced
    std::vector<std::string> mission_accom, generic_mission_fail, wave_sounds, you_are_spotted;
    std::vector<std::string> dont_waste_bullet, golden_bullet, kill_them_all, enemy_die_sound;
    std::string head_shot, looser, open_fire, random_military_sound, request_air_support;
    std::string shoot_for_head, try_again, try_some_time, under_heavy_fire, you_are_notgood;
    std::string you_not_forjob, spotted_sound, fire_sound, barrel_blast, fail_music;
    std::string success_music, heli_destroy_sound;

    void on_create() override;
    void on_start() override;

    void play_mission_accomplished();
    void play_generic_mission_fail();
    void play_enemy_die_sound();
    void play_mans_left(int no);
    void play_fail();
    void play_success();
    void play_looser();
    void play_random_military_sound();
    void play_request_air_support();
    void play_head_shot();
    void barrel_shot_sound();
    void heli_destroy_sound_func();
    void play_wave_sound();
    void play_you_spotted();
    void play_dont_waste_bulet();
    void play_kill_em_all();
    void play_kill_them_all();
    void play_golden_shot();
    void play_fire_sound();
    void play_open_fire();
    void play_youare_notforjob();
    void play_youare_notgood();
    void play_shoot_for_head();
    void play_try_again();
    void try_some_othertime();
    void play_under_heavyfire();
    void play_spotted_sound();
    /// Plays the clip through the one-place queue at `generic_vol`.
    void generic_player(std::string sound_name);
    void generic_player(std::shared_ptr<const SoundClip> clip);

    static void reflect(Reflect<interactive_sound_player>& r);

private:
    std::shared_ptr<const SoundClip> clip(const std::string& name) const;
    AudioSource* player();
    /// A one-shot on the source; nothing while muted.
    void play(const std::string& name, float volume);
    void play_clip(std::shared_ptr<const SoundClip> clip, float volume);
    /// One element chosen uniformly, or none from an empty list.
    std::string pick(const std::vector<std::string>& clips);
    void play_random(const std::vector<std::string>& clips, float volume);
    Routine play_when_current_ends(float wait);
};

}  // namespace rl
