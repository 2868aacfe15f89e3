/*
 * Keeps a list of named clips, each with its own time, weight and fade, and moves the playing ones
 * forward on update. Names resolve to an index into that list, and the name overloads pass that
 * index on to the handle versions. play and cross_fade only set flags, targets and rates; the
 * weights of a fade and the clip times change in update. A clip that ends or has faded out is
 * halted, which clears its playback state.
 */
#include "platform/anim/clip_player.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/math.h"

namespace rl {
namespace {

// Float time steps add up to a hair under the clip's end; count that as the end.
constexpr double kEndTolerance = 1e-5;

// clip_name returns a reference, so its fallback for an invalid handle has to outlive the call.
const std::string& no_name() {
    static const std::string empty;
    return empty;
}

}  // namespace

ClipPlayer::ClipPlayer(std::string owner) : owner_(std::move(owner)) {}

ClipId ClipPlayer::add_clip(std::string_view name, float length_seconds, bool looping, float speed) {
    if (const auto found = names_.find(name); found != names_.end()) {
        log::error("Animation \"" + owner_ + "\": clip \"" + std::string(name) +
                   "\" is added twice; the first one is kept");
        return ClipId{found->second};
    }
    // The negated test also catches NaN. Length must stay above 0 because normalized_time divides
    // by it and looping uses it as the fmod divisor.
    if (!(length_seconds > 0.0f)) {
        log::warning("Animation \"" + owner_ + "\": clip \"" + std::string(name) +
                     "\" needs a length above 0 s; 1 s is used");
        length_seconds = 1.0f;
    }
    // The index doubles as the handle; clips are only appended, so handles already given out keep
    // their meaning.
    const int index = clip_count();
    clips_.push_back(Clip{std::string(name), length_seconds, looping, speed});
    names_.emplace(std::string(name), index);
    return ClipId{index};
}

ClipId ClipPlayer::find_clip(std::string_view name) const {
    const auto found = names_.find(name);
    return found == names_.end() ? ClipId{} : ClipId{found->second};
}

ClipId ClipPlayer::lookup(std::string_view name) const {
    const ClipId clip = find_clip(name);
    // insert reports true only the first time a name goes in, which limits the warning to one per
    // name.
    if (!clip.valid() && warned_.insert(std::string(name)).second) {
        log::warning("Animation \"" + owner_ + "\": no clip \"" + std::string(name) + "\"; nothing is played");
    }
    return clip;
}

const ClipPlayer::Clip* ClipPlayer::get(ClipId clip) const {
    if (clip.index < 0 || clip.index >= clip_count()) return nullptr;
    return &clips_[clip.index];
}

void ClipPlayer::start(Clip& clip) {
    // A clip still fading out counts as playing, so starting it again keeps its time.
    if (!clip.playing) clip.time = 0.0;
    clip.playing = true;
}

void ClipPlayer::halt(Clip& clip) {
    clip.playing = false;
    clip.time = 0.0;
    clip.weight = 0.0f;
    clip.target_weight = 0.0f;
    clip.fade_rate = 0.0f;
}

bool ClipPlayer::play(std::string_view name) { return play(lookup(name)); }
bool ClipPlayer::cross_fade(std::string_view name, float fade_seconds) {
    return cross_fade(lookup(name), fade_seconds);
}

bool ClipPlayer::play(ClipId id) {
    if (!get(id)) return false;
    for (int i = 0; i < clip_count(); ++i) {
        if (i != id.index) halt(clips_[i]);
    }
    Clip& clip = clips_[id.index];
    start(clip);
    clip.weight = clip.target_weight = 1.0f;
    clip.fade_rate = 0.0f;
    return true;
}

bool ClipPlayer::cross_fade(ClipId id, float fade_seconds) {
    if (!get(id)) return false;
    // Zero, negative and NaN fades switch at once, which also keeps the division below from seeing
    // 0.
    if (!(fade_seconds > 0.0f)) return play(id);
    // The rate covers a full swing from 0 to 1: a 0.5 s fade gives 2 per second, so a clip already
    // at 0.4 reaches 1 after 0.3 s.
    const float rate = 1.0f / fade_seconds;
    for (int i = 0; i < clip_count(); ++i) {
        Clip& clip = clips_[i];
        clip.target_weight = i == id.index ? 1.0f : 0.0f;
        clip.fade_rate = rate;
    }
    start(clips_[id.index]);
    return true;
}

void ClipPlayer::stop() {
    for (Clip& clip : clips_) halt(clip);
}

void ClipPlayer::stop(std::string_view name) {
    const ClipId id = find_clip(name);
    if (id.valid()) halt(clips_[id.index]);
}

void ClipPlayer::update(float dt) {
    for (Clip& clip : clips_) {
        if (clip.playing) advance(clip, dt);
    }
}

void ClipPlayer::advance(Clip& clip, float dt) {
    // The fade runs on plain dt, so the clip's speed does not alter its duration.
    clip.weight = move_towards(clip.weight, clip.target_weight, clip.fade_rate * dt);
    // The target is tested too, since a clip just starting to fade in may also have weight 0.
    if (clip.target_weight == 0.0f && clip.weight <= 0.0f) {
        halt(clip);
        return;
    }
    clip.time += static_cast<double>(dt) * clip.speed;
    if (clip.looping) {
        // The overshoot carries into the next loop: a 2 s clip reaching 2.2 s continues at 0.2 s.
        clip.time = std::fmod(clip.time, static_cast<double>(clip.length));
    } else if (clip.time >= clip.length - kEndTolerance) {
        // Halting rewinds the clip, so after its end time and weight read 0, not the final values.
        halt(clip);
    }
}

bool ClipPlayer::is_playing() const {
    for (const Clip& clip : clips_) {
        if (clip.playing) return true;
    }
    return false;
}

bool ClipPlayer::is_playing(std::string_view name) const { return is_playing(find_clip(name)); }
bool ClipPlayer::is_playing(ClipId id) const {
    const Clip* clip = get(id);
    return clip && clip->playing;
}

float ClipPlayer::length(std::string_view name) const { return length(lookup(name)); }
float ClipPlayer::length(ClipId id) const {
    const Clip* clip = get(id);
    return clip ? clip->length : 0.0f;
}

float ClipPlayer::time(ClipId id) const {
    const Clip* clip = get(id);
    return clip ? static_cast<float>(clip->time) : 0.0f;
}

float ClipPlayer::normalized_time(ClipId id) const {
    const Clip* clip = get(id);
    return clip ? static_cast<float>(clip->time / clip->length) : 0.0f;
}

float ClipPlayer::weight(std::string_view name) const { return weight(find_clip(name)); }
float ClipPlayer::weight(ClipId id) const {
    const Clip* clip = get(id);
    return clip ? clip->weight : 0.0f;
}

const std::string& ClipPlayer::clip_name(ClipId id) const {
    const Clip* clip = get(id);
    return clip ? clip->name : no_name();
}

}  // namespace rl
