#pragma once
// Sound components in a scene built in code: 60 frames a second, silent output (the sources
// keep their timing), stored settings in memory, and short silent clips written as WAV files.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {

class AudioTest : public MotionTest {
protected:
    /// A silent mono clip of this many seconds at 8 kHz; its name is the file's stem.
    std::string clip_file(const std::string& name, float seconds) {
        const std::vector<float> silence(static_cast<std::size_t>(seconds * 8000.0f), 0.0f);
        SoundClip::from_samples(name, silence, 1, 8000)->save_wav(assets / (name + ".wav"));
        return name + ".wav";
    }

    /// Names and volume scales of the one-shots sounding on a source, oldest first.
    static std::vector<std::pair<std::string, float>> sounding(AudioSource& source) {
        std::vector<std::pair<std::string, float>> shots;
        for (const auto& shot : source.one_shots()) shots.emplace_back(shot.clip->name(), shot.volume_scale);
        return shots;
    }
    static std::vector<std::string> names(AudioSource& source) {
        std::vector<std::string> out;
        for (const auto& shot : source.one_shots()) out.push_back(shot.clip->name());
        return out;
    }
};

}  // namespace rl::test
