/*
 * Gives each mission test a world of its own: settings stored in a temporary folder, game statics
 * at their start values and one engine made on demand. A test sets its seed and stored settings
 * first, then loads a level, runs a frame and presses start. From there it reaches the game
 * through named objects of the active scene, looked up afresh on each call so that they follow a
 * reload. The statics are shared by the whole process, so they are reset both before and after a
 * test.
 */
#include "tests/game/mission/mission_test.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "game/game_types.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/soldier/ai.h"
#include "game/state/game_statics.h"
#include "game/state/stored_keys.h"
#include "platform/kit/character_health.h"

namespace rl::test {

// The temporary folder is declared ahead of prefs_, so it exists before the settings file is
// opened in it and outlives it at the end.
MissionTest::MissionTest() : prefs_(Prefs::open(temp / "settings.db")) {
    reset_game_statics();
    register_game_types();
}

MissionTest::~MissionTest() {
    // The engine goes before the statics are reset, so nothing it does while closing down can
    // leave a mark on them for the next test. It also uses the settings, which must outlive it.
    engine_.reset();
    reset_game_statics();
}

// The seed is read once, here. A test that changes it after the first call, even an indirect one
// through load_mission, gets no effect.
Engine& MissionTest::engine() {
    if (!engine_) {
        engine_ = std::make_unique<Engine>(EngineSettings{
            .asset_root = RIDGELINE_SOURCE_ROOT "/assets", .data_dir = temp.path(), .seed = seed});
        engine_->provide(*prefs_);
    }
    return *engine_;
}

// Passing false leaves a flag as it is stored; it does not clear it.
void MissionTest::finish_tutorials(bool first, bool second) {
    if (first) prefs().set_int(keys::kTutFirstLevel, 1);
    if (second) prefs().set_int(keys::kTutSecondLevel, 1);
}

Scene& MissionTest::load_mission(int level, const std::string& file) {
    // Must precede the load: the player and the first wave are already placed for the level when
    // load_now returns.
    GameManager::level_no = level;
    return engine().scenes().load_now(file);
}

std::string MissionTest::mission_variant(const std::vector<std::pair<std::string, std::string>>& replacements) const {
    std::ifstream in(kMissionScene, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The variant is written to another folder, where the scene's relative prefab path would no
    // longer lead to the soldier, so it is made absolute.
    const std::vector<std::pair<std::string, std::string>> prefab = {
        {"./soldier.prefab.json", RIDGELINE_SOURCE_ROOT "/tests/fixtures/soldier.prefab.json"}};
    for (const auto& [from, to] : prefab) text.replace(text.find(from), from.size(), to);
    for (const auto& [from, to] : replacements) {
        // Replaces the first match only, and pairs apply in order, so a later one sees the text
        // left by earlier ones. A missing text throws, so an edited fixture cannot quietly yield
        // an unchanged scene.
        const auto at = text.find(from);
        if (at == std::string::npos) throw std::invalid_argument("the mission scene has no text '" + from + "'");
        text.replace(at, from.size(), to);
    }
    const std::filesystem::path file = temp / "variant.scene.json";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned. A second variant in the same test overwrites the first.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file.string();
}

void MissionTest::start_playing() {
    // The first frame hides Player/FpsPlayer and the start shows it again, so the frame has to
    // come first.
    frames(1);
    starter().start_the_game();
}

Object& MissionTest::object(const std::string& path) {
    Object* found = engine().scenes().active_scene().find(path);
    if (found == nullptr) throw std::invalid_argument("the mission scene has no object '" + path + "'");
    return *found;
}

EnemyWaveSystem& MissionTest::waves() { return *object("WaveSystem").get_component<EnemyWaveSystem>(); }
game_starter& MissionTest::starter() { return *object("GameUI").get_component<game_starter>(); }
InGameGUI& MissionTest::gui() { return *object("GameUI").get_component<InGameGUI>(); }
GameManager& MissionTest::manager() { return *object("GameUI").get_component<GameManager>(); }

std::vector<Object*> MissionTest::soldiers() {
    std::vector<Object*> found;
    for (AI* ai : engine().find_objects_of_type<AI>(true)) found.push_back(&ai->object());
    return found;
}

std::vector<Object*> MissionTest::current_wave() {
    std::vector<Object*> found;
    for (const Ref<Object>& soldier : waves().EnemySpawned) found.push_back(soldier.get());
    return found;
}

bool MissionTest::allowed_to_attack(const Object& soldier) { return soldier.get_component<AI>()->IsAllowToAttack; }

void MissionTest::kill(Object& soldier) {
    // Held as a Ref and tested on each pass, since the component may go away while the frames run.
    const Ref<CharacterHealth> health = soldier.get_component<CharacterHealth>();
    health->apply_damage(1000.0f);
    // The body falls before the death is reported; a bounded wait, so a fault fails instead of hanging.
    for (int frame = 0; frame < 1200 && health && health->dead() && !health->death_reported(); ++frame) frames(1);
    EXPECT_TRUE(health && health->death_reported()) << "the death of '" << soldier.path() << "' was never reported";
}

void MissionTest::kill_current_wave() {
    // Walks a copied list, so changes to EnemySpawned during the frames of a kill do not upset the
    // loop.
    for (Object* soldier : current_wave()) kill(*soldier);
}

}  // namespace rl::test
