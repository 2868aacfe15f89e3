// Building a wave: which start points are candidates, how many soldiers come, and what happens
// when the level tables give no candidate or no entry at all.
#include <algorithm>
#include <functional>
#include <set>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "platform/engine/log.h"
#include "tests/game/mission/mission_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Distances of the fixture's start points from P0 at the origin:
// P0 0, P1 20, P2 40, P3 20, P4 28.3, P5 44.7, P6 40, P7 84.9.
struct WaveCase {
    const char* name;
    // The window of distances from the player's point. Both ends count as inside, and a max of 0
    // lifts the upper bound.
    float min;
    float max;
    // The wave size written into the level table. Zero still brings one soldier.
    int asked;
    std::vector<std::string> candidates;  ///< in the mission starter's order
    // Equals the larger of asked and 1, capped by the number of candidates: 10 asked with 4
    // candidates gives 4, and 0 asked with 6 gives 1.
    std::size_t soldiers;
    friend void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }
};

class WaveAroundP0 : public MissionTest, public ::testing::WithParamInterface<WaveCase> {
protected:
    /// The start point a soldier stands on, by name.
    std::string point_at(Vec3 at) {
        // Positions are matched within a small tolerance. A soldier standing off the points yields
        // "nowhere", which is no candidate's name and therefore fails the lookup in the test.
        for (const Ref<Object>& point : starter().SpawningPoints) {
            if (distance(point->transform().position(), at) < 1e-4f) return point->name();
        }
        return "nowhere";
    }
};

TEST_P(WaveAroundP0, SpawnsOneSoldierPerChosenCandidate) {
    const WaveCase& c = GetParam();
    finish_tutorials(true, true);
    load_mission(2);
    EnemyWaveSystem& system = waves();
    // The tables are indexed by level. They are overwritten after the mission has loaded, so the
    // direct call below works from these values.
    system.MyLevels[2].NumOfWaves = {Waves{c.asked}};
    system.MinDistEnemiesFromPlayer[2] = c.min;
    system.MaxDistEnemiesFromPlayer[2] = c.max;

    for (int round = 0; round < 5; ++round) {  // several draws from the generator
        // The table holds a single wave, so the counter goes back to 0 to build that wave again in
        // each round; the call then raises it to 1.
        system.WaveSpawned = 0;
        system.CheckDistanceAndSpawnEnemyNew(&object("Points/P0"));

        std::vector<std::string> candidates;
        for (const Ref<Object>& point : system.SlectedPoints) candidates.push_back(point->name());
        // Compared in order and on each round, so candidates left over from the round before would
        // show up as extra names.
        EXPECT_EQ(candidates, c.candidates);
        ASSERT_EQ(system.EnemySpawned.size(), c.soldiers);
        std::set<std::string> places;
        for (const Ref<Object>& soldier : system.EnemySpawned) {
            const std::string place = point_at(soldier->transform().position());
            EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), place), c.candidates.end()) << place;
            // The set folds equal names, so two soldiers on one point make it smaller than the
            // number of soldiers.
            places.insert(place);
        }
        EXPECT_EQ(places.size(), c.soldiers) << "two soldiers share a start point";
        EXPECT_EQ(system.WaveSpawned, 1);
    }
}

// With a window of 15 to 25 only P1 and P3, both at 20, qualify, so five asked give two soldiers.
// With a min of 30 and no upper bound, P2, P5, P6 and P7 qualify and ten asked give four.
INSTANTIATE_TEST_SUITE_P(
    Windows, WaveAroundP0,
    ::testing::Values(
        WaveCase{"MoreSoldiersThanCandidates", 15, 25, 5, {"P1", "P3"}, 2},
        WaveCase{"NoSoldiersAskedGivesOne", 15, 50, 0, {"P1", "P2", "P3", "P4", "P5", "P6"}, 1},
        WaveCase{"OneSoldier", 15, 50, 1, {"P1", "P2", "P3", "P4", "P5", "P6"}, 1},
        WaveCase{"ThreeOfSix", 15, 50, 3, {"P1", "P2", "P3", "P4", "P5", "P6"}, 3},
        WaveCase{"AllCandidatesExactly", 15, 50, 6, {"P1", "P2", "P3", "P4", "P5", "P6"}, 6},
        WaveCase{"MaxZeroHasNoUpperBound", 30, 0, 10, {"P2", "P5", "P6", "P7"}, 4},
        WaveCase{"OwnPointWhenMinIsZero", 0, 25, 8, {"P0", "P1", "P3"}, 3},
        WaveCase{"OwnPointNotWhenMinIsAboveZero", 1, 25, 8, {"P1", "P3"}, 2},
        WaveCase{"BoundsAreInclusive", 20, 20, 4, {"P1", "P3"}, 2}),
    CaseName{});

using WaveLimits = MissionTest;

TEST_F(WaveLimits, WindowWithoutStartPointsUsesTheNearestPointsAndTheMissionGoesOn) {
    // Level 3 asks for 2 soldiers 500 to 600 away; the fixture's points are all closer.
    finish_tutorials(true, true);
    // Must exist before the mission loads, because the warning is logged during loading.
    LogCapture log;
    load_mission(3);

    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const LogLine& l) { return l.level == LogLevel::warning && l.text.find("no start point lies") != std::string::npos; }),
              1);
    const Vec3 player = position("Player");
    std::vector<float> gaps;  // distance of each point from the player, farthest first
    for (const Ref<Object>& point : starter().SpawningPoints) gaps.push_back(distance(point->transform().position(), player));
    std::sort(gaps.begin(), gaps.end(), std::greater<>());
    const std::vector<Object*> wave = current_wave();
    ASSERT_EQ(wave.size(), 2u);
    // The window lies beyond all points, so the points nearest to it are those farthest from the
    // player. The gaps run downwards, so gaps[1] is the second largest: for 84.9, 44.7, 40 both
    // soldiers must stand at least 44.7 away. Equal distances are accepted, and the small
    // allowance covers rounding.
    for (const Object* soldier : wave) EXPECT_GE(distance(soldier->transform().position(), player), gaps[1] - 1e-3f);

    start_playing();
    frames(10);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 2);
    kill_current_wave();
    EXPECT_TRUE(gui().won());
}

TEST_F(WaveLimits, StartPointListedTwiceIsOneCandidate) {
    finish_tutorials(true, true);
    load_mission(2);
    EnemyWaveSystem& system = waves();
    system.MyLevels[2].NumOfWaves = {Waves{3}};
    system.MinDistEnemiesFromPlayer[2] = 15;
    system.MaxDistEnemiesFromPlayer[2] = 25;
    // Three entries but two distinct points. Were the repeated P1 counted twice, three soldiers
    // would come and two of them would share a place.
    starter().SpawningPoints = {&object("Points/P1"), &object("Points/P1"), &object("Points/P3")};
    system.WaveSpawned = 0;
    system.CheckDistanceAndSpawnEnemyNew(&object("Points/P0"));  // three asked, two distinct points

    ASSERT_EQ(system.SlectedPoints.size(), 2u);
    EXPECT_EQ(system.EnemySpawned.size(), 2u);
    EXPECT_EQ(system.WaveSpawned, 1);
}

class LevelOutsideTables : public MissionTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelOutsideTables, LogsAnErrorSpawnsNobodyAndKeepsRunning) {
    const int level = GetParam();
    finish_tutorials(true, true);
    LogCapture log;
    load_mission(level);

    // The error has to name the level, such as "level 520", and not merely report that something
    // is absent.
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const LogLine& l) {
        return l.level == LogLevel::error && l.text.find("level " + std::to_string(level)) != std::string::npos;
    }));
    EXPECT_TRUE(soldiers().empty());
    EXPECT_EQ(waves().WaveSpawned, 0);
    start_playing();
    frames(10);
    EXPECT_EQ(waves().TotalEnemiesSpawned, 0);
    // A mission without soldiers must stay undecided: an empty field is not to be taken for a
    // cleared last wave.
    EXPECT_FALSE(gui().decided());
}

// Level 0 lies below the levels the other tests play, 4 comes right after the highest of them, and
// 520 is far beyond.
INSTANTIATE_TEST_SUITE_P(Levels, LevelOutsideTables, ::testing::Values(0, 4, 520), CaseName{"Level"});

}  // namespace
}  // namespace rl::test
