// The committed sounds decode as the game plays them: mono 22.05 kHz voice and effects, and
// music long enough to loop.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/sound_clip.h"

namespace rl::test {
namespace {

const std::filesystem::path kAudio = std::filesystem::path(RIDGELINE_SOURCE_ROOT) / "assets" / "audio";

TEST(SoundAssets, VoiceAndEffectsAreShortMonoClips) {
    int count = 0;
    for (const char* folder : {"voice", "soldier", "fx"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kAudio / folder)) {
            const auto clip = SoundClip::load(entry.path());
            EXPECT_EQ(clip->channels(), 1) << entry.path();
            EXPECT_EQ(clip->sample_rate(), 22050) << entry.path();
            EXPECT_GT(clip->length(), 0.02f) << entry.path();
            EXPECT_LT(clip->length(), 8.0f) << entry.path();
            ++count;
        }
    }
    EXPECT_GT(count, 40);
}

TEST(SoundAssets, MusicTracksLastAMinuteAndLoopWithoutAStep) {
    for (const char* track : {"menu.ogg", "mission.ogg"}) {
        const auto clip = SoundClip::load(kAudio / "music" / track);
        EXPECT_GE(clip->length(), 60.0f) << track;
        // The last frame runs on into the first no harder than the music moves anyway.
        const auto s = clip->samples();
        const auto c = static_cast<std::size_t>(clip->channels());
        int largest_step = 0;
        for (std::size_t i = c; i < s.size(); i += c * 97) largest_step = std::max(largest_step, std::abs(s[i] - s[i - c]));
        EXPECT_LE(std::abs(s[0] - s[s.size() - c]), largest_step) << track;
    }
}

// Sound fields are plain names, checked only when played; a typo in the generator would be a
// silent line in the mission.
void collect_sound_names(const nlohmann::json& node, std::vector<std::string>& names) {
    if (node.is_string() && node.get<std::string>().starts_with("audio/")) names.push_back(node.get<std::string>());
    if (node.is_array() || node.is_object()) {
        for (const auto& child : node) collect_sound_names(child, names);
    }
}

TEST(SoundAssets, EverySoundTheScenesNameIsThere) {
    std::vector<std::string> names;
    for (const char* file : {"scenes/1.scene.json", "scenes/main_menu.scene.json", "scenes/startup.scene.json",
                             "prefabs/soldier.prefab.json"}) {
        std::ifstream in(kAudio.parent_path() / file);
        std::stringstream text;
        text << in.rdbuf();
        collect_sound_names(nlohmann::json::parse(text.str(), nullptr, true, true), names);
    }
    EXPECT_GT(names.size(), 50u);
    for (const auto& name : names) EXPECT_TRUE(std::filesystem::is_regular_file(kAudio.parent_path() / name)) << name;
}

}  // namespace
}  // namespace rl::test
