// How a mission is decided: the last death of the last wave wins it, the player's death loses
// it, the first decision stands, and pause only switches the soldiers' permission.
#include <filesystem>

#include "game/mission/enemy_death_system.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "platform/engine/log.h"
#include "platform/kit/character_health.h"
#include "platform/kit/player_vitals.h"
#include "tests/game/mission/mission_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// The cases kill soldiers or hurt the player directly and then read the result from three places:
// the wave system's counts, the interface's decision and the manager's static kill count.
// TotalEnemiesSpawned falls with each death, and the death that empties a wave either builds the
// next one or, after the last, wins the mission. That win goes straight to the interface, whereas
// requests made to the manager pass through a delayed end sequence, which EndSequence covers.
// Level 2 is used for most cases because its two waves show the hand-over between them.
class MissionOutcome : public MissionTest {
protected:
    /// A player past both tutorials on level 2: two waves, of 3 and then 2 soldiers.
    void play_level_two() {
        finish_tutorials(true, true);
        load_mission(2);
        start_playing();
    }
    // True only if every soldier in the current wave has the given permission. A mixed wave gives
    // false for both arguments, and an empty one gives true for both.
    bool wave_allowed(bool allowed) {
        for (const Object* soldier : current_wave()) {
            if (allowed_to_attack(*soldier) != allowed) return false;
        }
        return true;
    }
};

TEST_F(MissionOutcome, FirstMissionEverIsWonWhenItsOneSoldierDies) {
    load_mission(1);
    start_playing();
    ASSERT_EQ(waves().TotalEnemiesSpawned, 1);
    kill(*soldiers().at(0));
    EXPECT_TRUE(gui().decided());
    EXPECT_TRUE(gui().won());
    EXPECT_EQ(GameManager::soldier_killed, 1);
}

TEST_F(MissionOutcome, TheDecisionPutsTheStoredSettingsSafelyOnDisk) {
    load_mission(1);
    start_playing();
    prefs().set_int("total_coins", 25);
    const std::filesystem::path log = temp / "settings.db-wal";
    // The log must hold something first, or finding it empty after the kill would prove nothing.
    ASSERT_GT(std::filesystem::file_size(log), 0u);
    kill(*soldiers().at(0));
    ASSERT_TRUE(gui().decided());
    EXPECT_EQ(std::filesystem::file_size(log), 0u) << "the write-ahead log is folded into the file";
}

TEST_F(MissionOutcome, LastDeathOfTheLastWaveWinsAfterTheNextWaveWasBuiltAroundThePlayer) {
    play_level_two();
    LogCapture log;
    // The pointers are kept because current_wave() returns the second wave once the third soldier
    // is dead.
    const std::vector<Object*> first = current_wave();
    ASSERT_EQ(first.size(), 3u);
    kill(*first[0]);
    kill(*first[0]);  // a dead soldier is counted once
    kill(*first[1]);
    // Three kills on two soldiers leave 3 - 2 = 1, since the repeated one changes nothing.
    EXPECT_EQ(waves().TotalEnemiesSpawned, 1);
    EXPECT_EQ(waves().WaveSpawned, 1);
    object("Player").transform().set_position(position("Points/P0"));  // the player has moved on
    kill(*first[2]);
    for (const Object* soldier : first) {
        EXPECT_EQ(soldier->get_component_in_children<EnemyDeathSystem>()->times_played(), 1) << "death sound";
    }

    EXPECT_TRUE(log.contains("Call next wave1"));
    EXPECT_EQ(waves().WaveSpawned, 2);
    std::vector<std::string> candidates;
    for (const Ref<Object>& point : waves().SlectedPoints) candidates.push_back(point->name());
    // P0 itself is 0 units from the player, below the minimum of 15, so it drops out. The
    // comparison also fixes the order of the points.
    EXPECT_EQ(candidates, (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6"})) << "15 to 50 from P0";
    const std::vector<Object*> second = current_wave();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
    const Vec3 player = position("Player");
    for (const Object* soldier : second) {
        EXPECT_TRUE(allowed_to_attack(*soldier)) << "a later wave is released at once";
        const float d = distance(soldier->transform().position(), player);
        EXPECT_GE(d, 15.0f);
        EXPECT_LE(d, 50.0f);
    }
    EXPECT_FALSE(gui().decided());

    kill(*second[0]);
    EXPECT_FALSE(gui().decided());
    kill(*second[1]);
    EXPECT_TRUE(gui().decided());
    EXPECT_TRUE(gui().won());
    // 3 from the first wave and 2 from the second; the repeated kill is not among them.
    EXPECT_EQ(GameManager::soldier_killed, 5);
    EXPECT_FALSE(manager().is_game_ended()) << "the wave system's win bypasses the end sequence";
}

TEST_F(MissionOutcome, PlayerDeathLosesTheMissionAndALaterWinDoesNotOverrideIt) {
    // Stored before the mission loads, because the player's 50 starting hit points come from it
    // while the maximum stays at 100.
    prefs().set_float("PlayerArmour", 50.0f);
    play_level_two();
    PlayerVitals& vitals = *object("Player").get_component<PlayerVitals>();
    EXPECT_EQ(vitals.hit_points, 50.0f);
    EXPECT_EQ(vitals.max_hit_points, 100.0f);

    // 50 - 49 leaves 1 hit point, so the player is still alive and nothing is decided; the next
    // hit goes past zero.
    vitals.apply_damage(49.0f);
    EXPECT_FALSE(gui().decided());
    vitals.apply_damage(30.0f);
    EXPECT_TRUE(vitals.dead());
    EXPECT_TRUE(gui().decided());
    EXPECT_FALSE(gui().won());
    EXPECT_TRUE(wave_allowed(false));

    // The soldiers still die, and the next wave still comes, but it never gets to attack and
    // the last death cannot turn the loss into a win.
    kill_current_wave();
    // Asserted so that the permission check below really looks at the new wave.
    ASSERT_EQ(waves().WaveSpawned, 2);
    EXPECT_TRUE(wave_allowed(false));
    // The call that ends a pause must not give back what the player's death took away.
    waves().StartAllEnemies();
    EXPECT_TRUE(wave_allowed(false)) << "the player's death withdraws the permission for good";
    kill_current_wave();
    EXPECT_FALSE(gui().won());
    EXPECT_EQ(GameManager::soldier_killed, 5);
}

TEST_F(MissionOutcome, PauseSwitchesThePermissionWithoutChangingTheCount) {
    play_level_two();
    kill(*current_wave()[0]);
    // Slot 2 is still read after this soldier is gone, so the case relies on the wave's list
    // keeping its places.
    engine().destroy(*current_wave()[1]);  // gone from the scene: skipped
    frames(1);

    waves().StopAllEnemies();
    EXPECT_FALSE(allowed_to_attack(*current_wave()[2]));
    // 3 - 1 = 2: only the kill lowers the count. A soldier removed from the scene without dying is
    // still counted.
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
    waves().StartAllEnemies();
    EXPECT_TRUE(allowed_to_attack(*current_wave()[2]));
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
}

TEST_F(MissionOutcome, DeathsWhilePausedCountAndReleaseTheNextWaveAtOnce) {
    play_level_two();
    engine().time().set_time_scale(0.0f);
    waves().StopAllEnemies();
    kill_current_wave();

    EXPECT_EQ(GameManager::soldier_killed, 3);
    EXPECT_EQ(waves().WaveSpawned, 2);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
    // The stop reached only the wave that was alive at the time. The new wave gets its own
    // permission as it is built, unlike after the player's death, when it gets none.
    EXPECT_TRUE(wave_allowed(true));
    frames(5);
    EXPECT_FALSE(gui().decided());
}

// ---- the mission manager's end sequence ----

/// Stands in for the voice-over player: notes the lines it is asked to play.
class VoiceRecorder : public Component {
public:
    // Keeps order and repeats, so a line played twice shows up as two entries.
    std::vector<std::string> lines;
    void play_mission_accomplished() { lines.push_back("play_mission_accomplished"); }
    void play_generic_mission_fail() { lines.push_back("play_generic_mission_fail"); }
    // Registers the two methods under their names, so they can be called by name without knowledge
    // of this type.
    static void reflect(Reflect<VoiceRecorder>& r) {
        r.method("play_mission_accomplished", &VoiceRecorder::play_mission_accomplished)
            .method("play_generic_mission_fail", &VoiceRecorder::play_generic_mission_fail);
    }
};

// The member pointer lets one test body run all three ways of ending a mission. PlayerDead shares
// its voice line with Lost but leaves game_end_bool false.
struct EndCase {
    const char* name;
    void (GameManager::*request)();
    bool won;
    bool game_end_bool;
    const char* voice_line;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class EndSequence : public MissionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndSequence, DecidesTheInterfaceFourTenthsOfASecondLaterWithOneVoiceLine) {
    const EndCase& c = GetParam();
    finish_tutorials(true, true);
    load_mission(2);
    // Created after loading, because it has to be in the mission's own scene, and before the
    // request that makes it speak.
    Object& voice = engine().scenes().active_scene().create_object("VoiceOver");
    voice.set_tag("interactive_sound");
    const VoiceRecorder& recorder = voice.add_component<VoiceRecorder>();
    start_playing();

    (manager().*c.request)();
    // The manager marks the game as ended at once; only the interface's decision is delayed.
    EXPECT_TRUE(manager().is_game_ended());
    EXPECT_EQ(GameManager::game_end_bool, c.game_end_bool);
    ASSERT_EQ(recorder.lines, std::vector<std::string>{c.voice_line});

    frames(21);  // 0.35 s of game time
    EXPECT_FALSE(gui().decided());
    // 27 frames in all are 0.45 s, so the decision is pinned between 0.35 s and 0.45 s.
    frames(6);
    ASSERT_TRUE(gui().decided());
    EXPECT_EQ(gui().won(), c.won);

    // A second request is ignored: no second voice line and nothing more scheduled.
    manager().game_won_called();
    manager().game_lost_called();
    EXPECT_EQ(recorder.lines.size(), 1u);
    EXPECT_FALSE(manager().is_invoking());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EndSequence,
    ::testing::Values(EndCase{"Won", &GameManager::game_won_called, true, true, "play_mission_accomplished"},
                      EndCase{"Lost", &GameManager::game_lost_called, false, true, "play_generic_mission_fail"},
                      EndCase{"PlayerDead", &GameManager::player_dead, false, false, "play_generic_mission_fail"}),
    CaseName{});

TEST_F(MissionOutcome, EndSequenceWaitsWhileTheGameStandsStill) {
    finish_tutorials(true, true);
    load_mission(2);
    frames(1);  // still behind the start panel: time scale 0
    manager().game_won_called();
    // A full second of frames passes, but with the time scale at 0 no game time does, so the delay
    // does not run down.
    frames(60);
    EXPECT_FALSE(gui().decided());
    starter().start_the_game();
    // 30 frames are 0.5 s of game time, enough for the waiting decision to come through.
    frames(30);
    EXPECT_TRUE(gui().won());
}

}  // namespace

}  // namespace rl::test
