// Setting a mission up: where the player and the first wave are placed, the frozen start
// panel, the start button, gift weapons and the level-start interstitial.
#include <algorithm>
#include <set>
#include <tuple>

#include "game/ads/ad_manager.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/state/stored_keys.h"
#include "platform/kit/weapon_unit.h"
#include "tests/game/mission/mission_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Scene paths of the player's controls. The tests expect each of them hidden while the start panel
// is up and shown once the start button is pressed, so a path added here is checked both ways.
const std::vector<std::string> kGamePlayCanvas = {"Canvas/FireButton", "Canvas/JoyStick", "Canvas/PauseButton"};

// Compares by distance, so the 1e-4 tolerance bounds the whole offset and not each axis on its
// own. The failure message adds the actual position only.
void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(distance(actual, expected), 0.0f, 1e-4f) << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

using MissionSetup = MissionTest;

TEST_F(MissionSetup, FirstMissionEverStartsAtTheFirstLevelPositionWithOneSoldierBehindTheStartPanel) {
    load_mission(1);

    expect_near(position("Player"), position("Points/FirstLevelPos"));
    // FirstLevelPos is turned 90° about Y; its quaternion's y component, sin 45°, becomes a yaw
    // of 0.707°, so the player ends up almost facing +Z.
    const Quat player = object("Player").transform().rotation();
    EXPECT_NEAR(euler_angles(player).y, 0.7071f, 1e-3f);
    EXPECT_LT(angle(player, identity_rotation()), 1.0f);

    const std::vector<Object*> all = soldiers();
    ASSERT_EQ(all.size(), 1u);
    // In the first mission the lone soldier shares the player's point and rotation. From level 2
    // on, the soldiers are expected at least 15 away instead.
    expect_near(all[0]->transform().position(), position("Points/FirstLevelPos"));
    EXPECT_LT(angle(all[0]->transform().rotation(), player), 1e-2f);
    EXPECT_FALSE(allowed_to_attack(*all[0]));
    EXPECT_EQ(waves().WaveSpawned, 1);

    // A time scale of 0 is what freezes the mission behind the start panel. Frames still run,
    // which the check after the next frame depends on.
    EXPECT_EQ(engine().time().time_scale(), 0.0f);
    EXPECT_TRUE(shown("Canvas/StartPanel"));
    for (const std::string& control : kGamePlayCanvas) EXPECT_FALSE(shown(control)) << control;
    // Player/FpsPlayer is still active right after loading and is hidden during the first frame,
    // so it is checked on both sides of that frame.
    EXPECT_TRUE(shown("Player/FpsPlayer"));
    frames(1);
    EXPECT_FALSE(shown("Player/FpsPlayer"));
}

// The parameter is the engine's random seed. The expectations hold for whichever start point a
// seed picks, so they are worked out from the scene and not written down per seed.
class LaterMission : public MissionTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(LaterMission, PlayerStartsAtAStartPointWithTheFirstWaveInsideTheLevelWindow) {
    // The engine copies the seed when it is first made, so this must come before load_mission.
    // finish_tutorials touches the stored settings only and does not make the engine.
    seed = GetParam();
    finish_tutorials(true, true);
    // The player starts turned away; the start points are not turned, so placing the player
    // squares it with the world axes.
    load_mission(2, mission_variant({{R"("tag": "Player", "position": [0, 0, 0],)",
                                      R"("tag": "Player", "position": [0, 0, 0], "rotation": [0, 180, 0],)"}}));

    const game_starter& start = starter();
    // These two stop the test on a bad index, because the index is used just below: a value of -1
    // cast to size_t would read far outside SpawningPoints.
    ASSERT_GE(start.PlayerSpawnedPoint, 0);
    ASSERT_LT(start.PlayerSpawnedPoint, static_cast<int>(start.SpawningPoints.size()));
    const Vec3 start_point = start.SpawningPoints[static_cast<std::size_t>(start.PlayerSpawnedPoint)]->transform().position();
    expect_near(position("Player"), start_point);
    EXPECT_LT(angle(object("Player").transform().rotation(), identity_rotation()), 1e-2f);

    // Level 2 wants 3 soldiers 15 to 50 away; from the far corner point P7 only one point lies
    // that close, and then the wave has one soldier per candidate.
    std::size_t candidates = 0;
    // Counts the points inside the inclusive window of 15 to 50. The player's own point is at
    // distance 0, so it drops out by itself. With 5 candidates the wave must have 3 soldiers, with
    // 1 candidate it must have 1.
    for (const Ref<Object>& point : start.SpawningPoints) {
        const float d = distance(point->transform().position(), start_point);
        if (d >= 15.0f && d <= 50.0f) ++candidates;
    }
    const std::vector<Object*> wave = soldiers();
    ASSERT_EQ(wave.size(), std::min<std::size_t>(3, candidates));
    // Soldiers at identical coordinates collapse into one entry, so 3 soldiers on 2 points would
    // give a size of 2 and fail the comparison below.
    std::set<std::tuple<float, float, float>> places;
    for (const Object* soldier : wave) {
        const Vec3 at = soldier->transform().position();
        places.insert({at.x, at.y, at.z});
        EXPECT_GE(distance(at, start_point), 15.0f);
        EXPECT_LE(distance(at, start_point), 50.0f);
        EXPECT_FALSE(allowed_to_attack(*soldier));
    }
    EXPECT_EQ(places.size(), wave.size()) << "two soldiers share a start point";
    EXPECT_EQ(waves().WaveSpawned, 1);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 0) << "the wave is counted only when the start button releases it";
}

// Each seed is a test of its own with a fresh fixture and engine, so the random choices of one run
// do not carry over to the next.
INSTANTIATE_TEST_SUITE_P(Seeds, LaterMission, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u), CaseName{"Seed"});

TEST_F(MissionSetup, StartButtonRunsItsOneTimePartOnlyOnce) {
    finish_tutorials(true, true);
    load_mission(2);
    start_playing();

    EXPECT_TRUE(gui().GameStarted);
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
    for (const std::string& control : kGamePlayCanvas) EXPECT_TRUE(shown(control)) << control;
    EXPECT_FALSE(shown("Canvas/StartPanel"));
    EXPECT_TRUE(shown("Player/FpsPlayer"));
    EXPECT_FALSE(shown("Canvas/TutorialMian")) << "both tutorials are done";
    EXPECT_EQ(waves().TotalEnemiesSpawned, 3);
    for (const Object* soldier : current_wave()) EXPECT_TRUE(allowed_to_attack(*soldier));

    // Undo what the first press did; a second press must only set GameStarted again.
    gui().GameStarted = false;
    engine().time().set_time_scale(0.0f);
    object("Canvas/StartPanel").set_active(true);
    object("Player/FpsPlayer").set_active(false);
    // Takes back the permission to attack that the first press gave, so the last loop can tell
    // whether a second press gives it again.
    waves().StopAllEnemies();
    // Any value other than 3 would show a repeat, whether the wave were counted by setting the
    // total to 3 or by adding to it, which would give 5.
    waves().TotalEnemiesSpawned = 2;
    // Called directly, because start_playing would run a frame before it and could change the
    // state just prepared.
    starter().start_the_game();

    EXPECT_TRUE(gui().GameStarted);
    EXPECT_EQ(engine().time().time_scale(), 0.0f);
    EXPECT_TRUE(shown("Canvas/StartPanel"));
    EXPECT_FALSE(shown("Player/FpsPlayer"));
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
    for (const Object* soldier : current_wave()) EXPECT_FALSE(allowed_to_attack(*soldier));
}

TEST_F(MissionSetup, GiftWeaponsOfPastLevelsAreOwnedButWeaponZeroIsNeverChanged) {
    finish_tutorials(true, true);
    prefs().set_int(keys::gift_weapon(0), 1);
    prefs().set_int(keys::gift_weapon(2), 1);
    prefs().set_int(keys::gift_weapon(3), 1);  // no weapon 3 in this mission
    // Weapon 0 is made unowned in the scene text. Were it left owned, the check below could not
    // tell a weapon left alone from one the stored gift flag had unlocked.
    load_mission(2, mission_variant({{R"("weapon_number": 0, "owned": true)", R"("weapon_number": 0, "owned": false)"}}));

    EXPECT_FALSE(object("Player/FpsPlayer/Rifle").get_component<WeaponUnit>()->owned);
    // No gift flag was stored for the Carbine, so it shows that the loading does not simply hand
    // out every weapon.
    EXPECT_FALSE(object("Player/FpsPlayer/Carbine").get_component<WeaponUnit>()->owned);
    EXPECT_TRUE(object("Player/FpsPlayer/Scoped").get_component<WeaponUnit>()->owned);
}

// One level and whether loading it should lead to an interstitial request.
struct InterstitialCase {
    const char* name;
    int level;
    bool requested;
    friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class LevelStartAd : public MissionTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(LevelStartAd, IsAskedOfTheAdsObjectFromLevelTwoOn) {
    // The object lives in the persistent scene and not in the mission's, so it can be made before
    // the mission is loaded and is still there afterwards to be found by its tag.
    Object& ads = engine().scenes().persistent_scene().create_object("Ads");
    ads.set_tag("ads_obj");
    const AdManager& manager = ads.add_component<AdManager>();
    finish_tutorials(true, true);
    load_mission(GetParam().level);
    EXPECT_TRUE(manager.requests().empty()) << "asked before the first frame";

    // Three frames leave time for the request to come, and also for a wrongly repeated one: the
    // size of exactly 1 below would fail if each frame asked again.
    frames(3);
    if (!GetParam().requested) {
        EXPECT_TRUE(manager.requests().empty());
        return;
    }
    ASSERT_EQ(manager.requests().size(), 1u);
    EXPECT_EQ(manager.requests()[0].type, LevelStartInterstitial);
    EXPECT_FALSE(manager.requests()[0].with_date_check);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStartAd,
                         ::testing::Values(InterstitialCase{"Level1", 1, false}, InterstitialCase{"Level2", 2, true},
                                           InterstitialCase{"Level3", 3, true}),
                         CaseName{});

TEST_F(MissionSetup, MissionCountersStartFromZeroAgainWhenTheMissionIsReloaded) {
    finish_tutorials(true, true);
    load_mission(2);
    start_playing();
    kill(*current_wave()[0]);
    GameManager::head_shot_count = 2;
    GameManager::game_end_bool = true;
    // Makes sure the kill was counted. Without a value other than zero here, the check for zero
    // after the reload would prove nothing.
    ASSERT_EQ(GameManager::soldier_killed, 1);

    // The counters are statics, and the same engine is kept, so neither the old scene's end nor
    // the fixture clears them. The end flag must be down as soon as loading returns, while the two
    // counts are checked after the first frame.
    load_mission(2);
    EXPECT_FALSE(GameManager::game_end_bool);
    frames(1);
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(GameManager::head_shot_count, 0);
    EXPECT_EQ(waves().WaveSpawned, 1);
    EXPECT_EQ(soldiers().size(), 3u) << "the soldiers of the old mission went with its scene";
}

}  // namespace
}  // namespace rl::test
