#pragma once
// The mission test fixture: a temporary data folder with its own stored settings, the game's
// statics back at their start values, one engine, and the small mission scene of the fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

#include "tests/support/temp_folder.h"

namespace rl {
class EnemyWaveSystem;
class GameManager;
class InGameGUI;
class game_starter;
}  // namespace rl

namespace rl::test {

inline const std::string kMissionScene = RIDGELINE_SOURCE_ROOT "/tests/fixtures/mission.scene.json";


class MissionTest : public ::testing::Test {
protected:
    MissionTest();
    ~MissionTest() override;

    /// The engine, made on first use with `seed`.
    Engine& engine();
    Prefs& prefs() { return *prefs_; }
    /// Stored flags of the finished tutorials, as a player past the first missions has them.
    void finish_tutorials(bool first, bool second);
    /// Loads the mission scene (or another file) as the level `level`.
    Scene& load_mission(int level = 1, const std::string& file = kMissionScene);
    /// Writes the mission scene with text replacements into the temporary folder.
    std::string mission_variant(const std::vector<std::pair<std::string, std::string>>& replacements) const;
    void frames(int count) { engine().run_frames(count); }
    /// Plays the mission: the first frame, then the start button.
    void start_playing();

    /// An object of the active scene by path, shown or hidden; fails the test when missing.
    Object& object(const std::string& path);
    bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
    Vec3 position(const std::string& path) { return object(path).transform().position(); }

    EnemyWaveSystem& waves();
    game_starter& starter();
    InGameGUI& gui();
    GameManager& manager();
    /// The soldiers of the scene, living or dead, in spawn order.
    std::vector<Object*> soldiers();
    /// The soldiers of the current wave.
    std::vector<Object*> current_wave();
    static bool allowed_to_attack(const Object& soldier);
    /// Shoots the soldier through its health with more than its hit points, then runs frames
    /// until its body has fallen and its death is reported.
    void kill(Object& soldier);
    void kill_current_wave();

    std::uint32_t seed = 5489u;
    TempFolder temp;

private:
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rl::test
