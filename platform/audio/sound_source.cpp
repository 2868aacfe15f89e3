/*
 * Plays one main voice and up to eight one-shot voices under settings they share. The stored
 * settings, the position and the listener are turned into a VoiceMix by mix(), which play() and
 * play_one_shot() use to start a voice and update() reapplies when there is a device. The velocity
 * is measured in update() from one call to the next, so the position should be set before it. The
 * quiet_ flag lets is_playing() answer without asking the voices; starting a voice clears it, and
 * stop() and update() set it.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>

#include "platform/audio/voice.h"

namespace rl {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;
constexpr float kMaxDoppler = 5.0f;

/// OpenAL's listener looks down -Z; ours down +Z.
Vec3 to_al(Vec3 v) { return {v.x, v.y, -v.z}; }

}  // namespace

SoundSource::SoundSource(const AudioDevice& device)
    : backend_(device.backend_), main_(std::make_unique<Voice>(backend_)) {}

// Defaulted here because the header only declares Voice, and unique_ptr needs the full type to
// destroy it.
SoundSource::~SoundSource() = default;
SoundSource::SoundSource(SoundSource&&) noexcept = default;
SoundSource& SoundSource::operator=(SoundSource&&) noexcept = default;

// With a minimum of 1, the logarithmic curve gives 0.25 at distance 4 and falls no further past
// max_distance. Linear from 10 to 50 gives 0.5 at 30; there the early returns leave a divisor
// above 0.
float SoundSource::attenuation(Rolloff rolloff, float min_distance, float max_distance, float distance) {
    if (distance <= min_distance) return 1.0f;
    if (rolloff == Rolloff::linear) {
        if (distance >= max_distance) return 0.0f;
        return (max_distance - distance) / (max_distance - min_distance);
    }
    return min_distance / std::min(distance, max_distance);
}

float SoundSource::gain_at(float distance) const {
    const float fall = attenuation(rolloff_, min_distance_, max_distance_, distance);
    // Volume 0.8, group gain 0.5, a fall-off of 0.25 and a blend of 0.5 give 0.8 × 0.5 × 0.625 =
    // 0.25.
    return mute_ ? 0.0f : volume_ * group_gain_ * lerp(1.0f, fall, spatial_blend_);
}

VoiceMix SoundSource::mix() const {
    const ListenerState& listener = backend_->listener();
    const Vec3 offset = position_ - listener.position;
    const float distance = length(offset);
    VoiceMix m;
    m.gain = gain_at(distance);
    m.pitch = pitch_;
    // At the listener's own spot there is no direction to work out, so position and velocity keep
    // the defaults of VoiceMix.
    if (spatial_blend_ > 0.0f && distance > 1e-4f) {
        // Placed relative to the listener: the device then needs no listener of its own.
        const Quat to_listener = glm::inverse(listener.rotation);
        // Only the direction is passed on, at length 1, because the distance is already in the
        // gain.
        m.position = to_al(to_listener * (offset / distance));
        const Vec3 relative = velocity_ - listener.velocity;
        m.velocity = to_al(to_listener * relative) * (doppler_level_ * spatial_blend_);
        m.radius = 2.0f * (1.0f - spatial_blend_);
    }
    return m;
}

void SoundSource::remix() {
    if (backend_->silent()) {
        // No voice reaches a device, so of the mix only the gain is wanted.
        effective_gain_ = gain_at(length(position_ - backend_->listener().position));
        return;
    }
    const VoiceMix m = mix();
    effective_gain_ = m.gain;
    main_->apply(m);
    for (const auto& voice : one_shots_) voice->apply(m);
}

void SoundSource::update(float dt) {
    // The first update has no earlier position, and a dt of 0 cannot be divided by; both give zero
    // velocity. This comes before remix(), whose mix reads the velocity.
    const bool measured = moved_before_ && dt > 0.0f;
    velocity_ = measured ? (position_ - last_position_) / dt : Vec3(0.0f);
    last_position_ = position_;
    moved_before_ = true;
    remix();
    const double clip_seconds = static_cast<double>(std::max(dt, 0.0f)) * pitch_;
    main_->advance(clip_seconds);
    for (const auto& voice : one_shots_) {
        voice->advance(clip_seconds);
        voice->fresh = false;
    }
    // Checked after advancing, since a voice may have ended just now; a paused one still counts as
    // sounding.
    quiet_ = !sounding();
}

bool SoundSource::sounding() const {
    const auto holds = [](const auto& voice) { return voice->playing() || voice->paused(); };
    return holds(main_) || std::any_of(one_shots_.begin(), one_shots_.end(), holds);
}

void SoundSource::set_clip(std::shared_ptr<const SoundClip> clip) {
    main_->stop();
    clip_ = std::move(clip);
}

void SoundSource::play() {
    if (!clip_) return;
    // Resumes held one-shots as well, since a pause covers the whole source.
    unpause();
    const VoiceMix m = mix();
    effective_gain_ = m.gain;
    quiet_ = false;
    main_->start(clip_, loop_, m);
}

void SoundSource::stop() {
    paused_ = false;
    main_->stop();
    for (const auto& voice : one_shots_) voice->stop();
    quiet_ = true;
}

void SoundSource::pause() {
    paused_ = true;
    main_->pause();
    for (const auto& voice : one_shots_) voice->pause();
}

void SoundSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    main_->resume();
    for (const auto& voice : one_shots_) voice->resume();
}

// An idle voice is reused first, then a new one is made, then the oldest is cut. The voice leaves
// its old place and joins the end, so with eight sounding the ninth takes over the first one's
// voice and becomes the newest.
void SoundSource::play_one_shot(std::shared_ptr<const SoundClip> clip, float volume_scale) {
    if (!clip || clip->frame_count() == 0) return;
    if (raise_fresh_one_shot(*clip, volume_scale)) return;
    const auto idle = std::find_if(one_shots_.begin(), one_shots_.end(),
                                   [](const auto& voice) { return !voice->playing() && !voice->paused(); });
    std::unique_ptr<Voice> voice;
    if (idle != one_shots_.end()) {
        voice = std::move(*idle);
        one_shots_.erase(idle);
    } else if (static_cast<int>(one_shots_.size()) < kMaxOneShots) {
        voice = std::make_unique<Voice>(backend_);
    } else {
        voice = std::move(one_shots_.front());  // the oldest gives way
        one_shots_.erase(one_shots_.begin());
    }
    voice->volume_scale = std::max(0.0f, volume_scale);
    voice->fresh = true;
    quiet_ = false;
    voice->start(std::move(clip), false, mix());
    one_shots_.push_back(std::move(voice));  // kept oldest first
}

// Several buttons clicking in one frame would otherwise stack into one click that much louder.
bool SoundSource::raise_fresh_one_shot(const SoundClip& clip, float volume_scale) {
    const auto same = std::find_if(one_shots_.begin(), one_shots_.end(), [&](const auto& voice) {
        // Matches the clip object, not its name, and only until update() clears the fresh flag.
        // Clicks at scales 0.5, 1 and 0.8 within one frame end as one at 1.
        return voice->fresh && voice->clip().get() == &clip && voice->playing();
    });
    if (same == one_shots_.end()) return false;
    (*same)->volume_scale = std::max((*same)->volume_scale, volume_scale);
    (*same)->apply(mix());
    return true;
}

bool SoundSource::is_playing() const {
    if (quiet_) return false;
    return main_->playing() ||
           std::any_of(one_shots_.begin(), one_shots_.end(), [](const auto& voice) { return voice->playing(); });
}

bool SoundSource::is_paused() const {
    return main_->paused() ||
           std::any_of(one_shots_.begin(), one_shots_.end(), [](const auto& voice) { return voice->paused(); });
}

int SoundSource::one_shots_playing() const {
    return static_cast<int>(
        std::count_if(one_shots_.begin(), one_shots_.end(), [](const auto& voice) { return voice->playing(); }));
}

std::vector<SoundSource::OneShot> SoundSource::one_shots() const {
    std::vector<OneShot> sounding;
    for (const auto& voice : one_shots_) {
        if (voice->playing()) sounding.push_back({voice->clip(), voice->volume_scale, static_cast<float>(voice->time())});
    }
    return sounding;
}

float SoundSource::time() const { return static_cast<float>(main_->time()); }
void SoundSource::set_time(float seconds) { main_->set_time(seconds); }

void SoundSource::set_volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void SoundSource::set_group_gain(float gain) { group_gain_ = std::clamp(gain, 0.0f, 1.0f); }
void SoundSource::set_pitch(float pitch) { pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch); }
void SoundSource::set_spatial_blend(float blend) { spatial_blend_ = std::clamp(blend, 0.0f, 1.0f); }
void SoundSource::set_doppler_level(float level) { doppler_level_ = std::clamp(level, 0.0f, kMaxDoppler); }

void SoundSource::set_loop(bool loop) {
    // Kept for the next play(), while the voice is told as well for the sound already running;
    // one-shots are started without looping.
    loop_ = loop;
    main_->set_loop(loop);
}

void SoundSource::set_min_distance(float distance) {
    min_distance_ = std::max(0.0f, distance);
    // Raising the minimum past the maximum takes the maximum along: 600 against 500 makes both
    // 600.
    max_distance_ = std::max(max_distance_, min_distance_);
}

// Held to the current minimum, so set the minimum first when changing both: going from 10 and 50
// to 1 and 5 the other way round leaves the maximum at 10.
void SoundSource::set_max_distance(float distance) { max_distance_ = std::max(distance, min_distance_); }

}  // namespace rl
