#pragma once
// AudioSource component: a sound source at its object's position. While the game stands still
// (time scale 0: the pause and start panels, the store) positional sources hold where they
// are; flat ones (interface, voice, music) play on in real time. A source is heard through its
// sound group: its own volume times the group's gain, silent while the group is muted.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_mixer.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/reflect.h"

namespace rl {

class AudioSource : public Component {
public:
    AudioSource() { skip_frame_hooks(); }

    std::string clip_name;     ///< asset path or "generated:..." name; empty for none
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool play_on_awake = false;
    float spatial_blend = 0.0f;  ///< 0 flat, 1 fully positional
    float min_distance = 1.0f;
    float max_distance = 500.0f;
    int rolloff = 0;             ///< 0 logarithmic, 1 linear
    float doppler_level = 1.0f;
    SoundGroup group = SoundGroup::effects;

    void on_enable() override;
    void on_disable() override;

    void set_clip(std::shared_ptr<const SoundClip> clip);
    const std::shared_ptr<const SoundClip>& clip();
    void play();
    void stop();
    void pause();
    void play_one_shot(std::shared_ptr<const SoundClip> clip, float volume_scale = 1.0f);
    bool is_playing();
    /// The one-shots sounding now, oldest first.
    std::vector<SoundSource::OneShot> one_shots();
    float time();

    /// Positional: held while the game stands still.
    bool pauses_with_game() const { return spatial_blend > 0.0f; }

    /// Applies the fields and the position, then advances by the game's frame time when
    /// positional, else by the real one (called by the audio system once a frame). False once
    /// the source is quiet and not held by the game.
    bool advance(float game_seconds, float real_seconds, bool game_paused);

    static void reflect(Reflect<AudioSource>& r);

private:
    friend class AudioSystem;
    SoundSource& source();
    void wake();
    void apply_fields();
    std::unique_ptr<SoundSource> source_;
    const SoundMixer* mixer_ = nullptr;  // the engine's, once the source is made
    bool held_ = false;  // paused by us while the game stands still
    bool added_ = false;     // in the audio system's list (set by it)
    bool sounding_ = false;  // in its list of sources moved on each frame (set by it)
};

/// The ears of the scene, usually on the main camera.
class AudioListener : public Component {
public:
    AudioListener() { skip_frame_hooks(); }

    void on_enable() override;
    void on_disable() override;
    static void reflect(Reflect<AudioListener>&) {}
};

}  // namespace rl
