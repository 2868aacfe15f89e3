#pragma once
// Applies the stored music or effects volume to every sound source of its object, every frame,
// so a slider or a step button is heard on the next frame; and to the music or effects group,
// which carries it to the sources no applier stands beside (the soldiers' shots, steps, shouts).
#include <string>
#include <vector>

#include "platform/engine/reflect.h"

namespace rl {

class AudioSource;

class music_sound_on_off : public Component {
public:
    bool isMusic = false;          ///< the object plays music; else effects
    std::string victory_sound;     ///< clip by asset path
    std::vector<Ref<AudioSource>> AudioSources;  ///< the object's sources, collected again each frame

    void on_create() override { apply_stored_volume(); }
    void on_enable() override { apply_stored_volume(); }
    void on_start() override { apply_stored_volume(); }
    void on_update() override;

    // The step buttons: each pair steps the other setting's key, as the buttons were bound.
    void sound_volume_up();
    void sound_volume_down();
    void music_volume_up();
    void music_volume_down();
    /// On a music object, the victory sound once at full volume.
    void stop_ingame_play_vic();

    static void reflect(Reflect<music_sound_on_off>& r);

private:
    void collect_sources();
    void apply_stored_volume();
    void set_group_level(float volume) const;
    float stored(const char* key) const;
    void step(const char* key, float by);
};

}  // namespace rl
