#pragma once
// The sound groups a source is heard through: each group has a gain and a mute that the game's
// settings set for all its sources at once, on top of each source's own volume.
#include <array>
#include <cstdint>

namespace rl {

/// Scene files name a group by its number.
enum class SoundGroup : std::uint8_t {
    effects = 0,  ///< shots, steps, shouts, blasts: the effects volume and the Sound switch
    music = 1,    ///< the music volume
    none = 2,     ///< no group: heard at the source's own volume alone (one the game sets itself)
};

class SoundMixer {
public:
    /// 0..1; a gain of 0 is silent but not muted.
    void set_gain(SoundGroup group, float gain);
    void set_mute(SoundGroup group, bool mute);
    float gain(SoundGroup group) const;
    bool mute(SoundGroup group) const;
    /// What a source of the group is multiplied by: its gain, or 0 while it is muted. Outside
    /// any group (or a number no group has) 1.
    float level(SoundGroup group) const;

private:
    struct Bus {
        float gain = 1.0f;
        bool mute = false;
    };
    static constexpr std::size_t kBuses = 2;  // effects and music
    /// The group's bus, or nullptr outside any group.
    const Bus* bus(SoundGroup group) const;
    Bus* bus(SoundGroup group);
    std::array<Bus, kBuses> buses_{};
};

}  // namespace rl
