#pragma once
// A sound source: one clip played, paused and stopped, plus overlapping one-shots, placed in
// the world with the game's positional settings. Its distance fall-off is computed here, so
// a silent run reports the same gain a device would get.
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_clip.h"
#include "platform/engine/math.h"

namespace rl {

class Voice;
struct VoiceMix;

enum class Rolloff {
    logarithmic,  ///< min/distance beyond the minimum distance; no further fall-off past the maximum
    linear,       ///< full up to the minimum distance, silent from the maximum
};

class SoundSource {
public:
    /// The device must have been made first; the source keeps what it needs of it.
    explicit SoundSource(const AudioDevice& device);
    ~SoundSource();
    SoundSource(SoundSource&&) noexcept;
    SoundSource& operator=(SoundSource&&) noexcept;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    /// Changing the clip stops what the source was playing (not its one-shots).
    void set_clip(std::shared_ptr<const SoundClip> clip);
    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

    /// Plays the clip from its start (restarts it when playing). No clip: nothing happens.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// Holds the clip and the one-shots where they are.
    void pause();
    void unpause();
    /// Plays a clip once on top of whatever sounds, at volume × volume_scale (may exceed 1).
    /// A null clip is ignored. At most kMaxOneShots overlap; the oldest is cut for a new one.
    /// The same clip started again before the next update sounds once, at the larger scale.
    void play_one_shot(std::shared_ptr<const SoundClip> clip, float volume_scale = 1.0f);
    static constexpr int kMaxOneShots = 8;

    /// The clip or any one-shot is sounding (paused counts as not playing).
    bool is_playing() const;
    bool is_paused() const;
    int one_shots_playing() const;
    /// A one-shot that is sounding: its clip, its volume scale and seconds into it.
    struct OneShot {
        std::shared_ptr<const SoundClip> clip;
        float volume_scale = 1.0f;
        float time = 0.0f;
    };
    /// The one-shots sounding now, oldest first.
    std::vector<OneShot> one_shots() const;
    /// Seconds into the clip; 0 when stopped.
    float time() const;
    void set_time(float seconds);

    float volume() const { return volume_; }
    void set_volume(float volume);  ///< 0..1
    /// The level of the sound group the source is heard through, 0..1, on top of its volume.
    float group_gain() const { return group_gain_; }
    void set_group_gain(float gain);
    float pitch() const { return pitch_; }
    /// Playback rate 0.01..3; 2 plays twice as fast and an octave up.
    void set_pitch(float pitch);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    /// A muted source goes on playing (and keeps time) without being heard.
    bool mute() const { return mute_; }
    void set_mute(bool mute) { mute_ = mute; }
    /// 0 = heard flat wherever it is (2D), 1 = fully placed in the world (3D).
    float spatial_blend() const { return spatial_blend_; }
    void set_spatial_blend(float blend);
    Rolloff rolloff() const { return rolloff_; }
    void set_rolloff(Rolloff rolloff) { rolloff_ = rolloff; }
    float min_distance() const { return min_distance_; }
    void set_min_distance(float distance);  ///< world units, >= 0
    float max_distance() const { return max_distance_; }
    void set_max_distance(float distance);  ///< world units, kept above the minimum
    /// How strongly motion bends the pitch: 0 none, 1 natural, up to 5.
    float doppler_level() const { return doppler_level_; }
    void set_doppler_level(float level);
    Vec3 position() const { return position_; }
    void set_position(Vec3 position) { position_ = position; }

    /// Once a frame, after the device's update: applies the settings, measures the velocity
    /// and, when silent, advances the timing by dt × pitch.
    void update(float dt);

    /// The gain the source is heard at, after its last update or play: volume, group gain, mute
    /// and the distance fall-off blended by spatial_blend (before listener gain and one-shot scales).
    float effective_gain() const { return effective_gain_; }
    /// Distance fall-off 0..1 for a roll-off curve.
    static float attenuation(Rolloff rolloff, float min_distance, float max_distance, float distance);

private:
    /// Volume, mute and the fall-off at `distance` from the listener.
    float gain_at(float distance) const;
    VoiceMix mix() const;
    void remix();
    /// A voice plays or is paused.
    bool sounding() const;
    /// Raises the scale of a one-shot of this clip started since the last update; false when none.
    bool raise_fresh_one_shot(const SoundClip& clip, float volume_scale);

    std::shared_ptr<AudioBackend> backend_;
    std::unique_ptr<Voice> main_;
    std::vector<std::unique_ptr<Voice>> one_shots_;
    std::shared_ptr<const SoundClip> clip_;

    float volume_ = 1.0f;
    float group_gain_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    float spatial_blend_ = 0.0f;
    Rolloff rolloff_ = Rolloff::logarithmic;
    float min_distance_ = 1.0f;
    float max_distance_ = 500.0f;
    float doppler_level_ = 1.0f;
    Vec3 position_{0.0f};
    Vec3 last_position_{0.0f};
    bool moved_before_ = false;  // no velocity from the first placement
    Vec3 velocity_{0.0f};
    float effective_gain_ = 1.0f;
    /// Every voice is stopped: the many sources that are not sounding answer without asking
    /// their voices. Set where voices stop, cleared wherever one starts.
    bool quiet_ = true;
};

}  // namespace rl
