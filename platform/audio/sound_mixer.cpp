/*
 * Stores a clamped gain and a mute for each sound group and combines them into the one factor a
 * source is multiplied by.
 */
#include "platform/audio/sound_mixer.h"

#include <algorithm>

namespace rl {

// SoundGroup::none is 2 and kBuses is 2, so it gets nullptr, as does any higher number; the
// setters then do nothing.
const SoundMixer::Bus* SoundMixer::bus(SoundGroup group) const {
    const auto index = static_cast<std::size_t>(group);
    return index < kBuses ? &buses_[index] : nullptr;
}

SoundMixer::Bus* SoundMixer::bus(SoundGroup group) {
    const auto index = static_cast<std::size_t>(group);
    return index < kBuses ? &buses_[index] : nullptr;
}

void SoundMixer::set_gain(SoundGroup group, float gain) {
    if (Bus* b = bus(group)) b->gain = std::clamp(gain, 0.0f, 1.0f);
}

void SoundMixer::set_mute(SoundGroup group, bool mute) {
    if (Bus* b = bus(group)) b->mute = mute;
}

float SoundMixer::gain(SoundGroup group) const {
    const Bus* b = bus(group);
    return b != nullptr ? b->gain : 1.0f;
}

bool SoundMixer::mute(SoundGroup group) const {
    const Bus* b = bus(group);
    return b != nullptr && b->mute;
}

// Muting leaves the stored gain alone, so unmuting brings back the old level.
float SoundMixer::level(SoundGroup group) const { return mute(group) ? 0.0f : gain(group); }

}  // namespace rl
