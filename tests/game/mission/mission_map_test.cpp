// The mission map "1": its level tables leave no wave without a start point, it has enough start
// points, and, once loaded, the start points stand on the navigation mesh and the layers let the
// soldiers see the player while the player's aiming rays pass through the player's own body.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_starter.h"
#include "platform/engine/type_info.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

// Two fixtures examine the same scene file. MissionMapTables reads it as plain JSON without
// starting the engine and checks by arithmetic that the distance limits of each level can be met.
// MissionMapScene loads it as a real mission and checks what the tables cannot show: the
// navigation mesh, where the player and the first wave end up, and what rays hit. The table cases
// rely on names and nesting in the file, so renaming an object such as WaveSystem or
// SpawningPoints breaks them.
const std::string kMapScene = RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json";
// The level tables hold kLevels + 1 entries, so that level n sits at index n and entry 0 stays
// unused.
constexpr int kLevels = 520;
// One bit per layer: 1 + 1024 + 2048 + 8192 + 1048576 = 1059841.
constexpr int kSightMask = 1059841;  // the soldiers' sight: layers 0, 10, 11, 13, 20
// In two's complement -257 is ~256, which sets every bit except bit 8.
constexpr int kAimMask = -257;       // the player's aiming rays: every layer but 8

using Json = nlohmann::json;

// The file is read and parsed on the first call only. The document then lives until the program
// ends, so references and pointers into it stay valid across tests.
const Json& scene_json() {
    static const Json doc = [] {
        std::ifstream in(kMapScene, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The last two arguments make bad JSON throw and let the scene file carry comments. A file
        // that cannot be opened gives empty text, which throws as well.
        return Json::parse(text.str(), nullptr, true, true);
    }();
    return doc;
}

// Searches only the given list, not the children of its objects. The first match wins, and null
// means there is none.
const Json* find_object(const Json& list, const std::string& name) {
    for (const Json& o : list) {
        if (o.value("name", "") == name) return &o;
    }
    return nullptr;
}

// Throws instead of returning null, so a missing component fails the test with the names of the
// object and the type.
const Json& component(const Json& object, const std::string& type) {
    for (const Json& c : object.at("components")) {
        if (c.at("type") == type) return c;
    }
    throw std::invalid_argument(object.value("name", "?") + " has no " + type);
}

// A named place, used both for start points and for the spots where the player may stand.
struct Centre {
    std::string name;
    std::vector<double> position;
};

// Positions are taken as written in the file; no transform of the parent is applied.
std::vector<Centre> start_points() {
    std::vector<Centre> points;
    for (const Json& p : find_object(scene_json().at("objects"), "SpawningPoints")->at("children")) {
        points.push_back({p.at("name"), p.at("position").get<std::vector<double>>()});
    }
    return points;
}

double dist(const std::vector<double>& a, const std::vector<double>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

class MissionMapTables : public ::testing::Test {
protected:
    // Must stay declared before waves, whose initialiser reads it.
    const Json& objects = scene_json().at("objects");
    const Json& waves = component(*find_object(objects, "WaveSystem"), "EnemyWaveSystem");
};

TEST_F(MissionMapTables, EveryWaveOfEveryLevelFindsAStartPointAroundEveryPlaceThePlayerCanStand) {
    const Json& levels = waves.at("MyLevels");
    const auto mins = waves.at("MinDistEnemiesFromPlayer").get<std::vector<double>>();
    const auto maxs = waves.at("MaxDistEnemiesFromPlayer").get<std::vector<double>>();
    // The sizes are asserted first because the loop below indexes all three tables up to kLevels.
    ASSERT_EQ(levels.size(), kLevels + 1u);
    ASSERT_EQ(mins.size(), kLevels + 1u);
    ASSERT_EQ(maxs.size(), kLevels + 1u);
    EXPECT_TRUE(levels[0].at("NumOfWaves").empty()) << "entry 0 belongs to no level";

    const std::vector<Centre> points = start_points();
    std::vector<Centre> centres = points;  // later waves find the player wherever a start point is
    const Json* marks = find_object(objects, "Points");
    centres.push_back({"FirstLevelPos", find_object(marks->at("children"), "FirstLevelPos")->at("position").get<std::vector<double>>()});

    // Distances do not depend on the level, so they are worked out once and reused for all 520
    // levels.
    std::vector<std::vector<double>> distances;  // [centre][point]
    for (const Centre& centre : centres) {
        // The reference is good only until the next emplace_back, so each row is filled before
        // another is added.
        std::vector<double>& row = distances.emplace_back();
        for (const Centre& p : points) row.push_back(dist(p.position, centre.position));
    }
    for (int level = 1; level <= kLevels; ++level) {
        const Json& level_waves = levels[level].at("NumOfWaves");
        ASSERT_FALSE(level_waves.empty()) << "level " << level;
        for (std::size_t wave = 0; wave < level_waves.size(); ++wave) {
            EXPECT_GE(level_waves[wave].at("NumOfEnemiesInWave").get<int>(), 1) << "level " << level;
            for (std::size_t c = 0; c < centres.size(); ++c) {
                const auto inside = std::count_if(distances[c].begin(), distances[c].end(), [&](double d) {
                    // Both limits are inclusive and a maximum of 0 means no upper limit: with 15
                    // and 50 a point at 50 counts and one at 51 does not, but with 15 and 0 it
                    // does.
                    return d >= mins[level] && (maxs[level] == 0.0 || d <= maxs[level]);
                });
                ASSERT_GT(inside, 0) << "level " << level << ", wave " << wave + 1 << ": no start point within ["
                                     << mins[level] << ", " << maxs[level] << "] of " << centres[c].name;
            }
        }
    }
}

TEST_F(MissionMapTables, TheFirstLevelIsOneWaveOfOneAndTheLastAreLongerAndBigger) {
    const Json& levels = waves.at("MyLevels");
    ASSERT_EQ(levels[1].at("NumOfWaves").size(), 1u);
    EXPECT_EQ(levels[1]["NumOfWaves"][0].at("NumOfEnemiesInWave"), 1);
    const Json& last = levels[kLevels].at("NumOfWaves");
    EXPECT_GE(last.size(), 5u);
    int largest = 0;
    for (const Json& w : last) largest = std::max(largest, w.at("NumOfEnemiesInWave").get<int>());
    EXPECT_GE(largest, 8);
}

TEST_F(MissionMapTables, AtLeastFortyStartPointsAllOfferedToTheMissionStarter) {
    const std::vector<Centre> points = start_points();
    EXPECT_GE(points.size(), 40u);
    std::set<std::string> offered;
    const Json& starter = component(*find_object(objects, "GameUI"), "game_starter");
    for (const Json& ref : starter.at("SpawningPoints")) offered.insert(ref.get<std::string>());
    for (const Centre& p : points) EXPECT_TRUE(offered.contains("SpawningPoints/" + p.name)) << p.name;
    // Every start point was found above, so equal sizes mean the starter lists nothing else. Names
    // must be distinct: 40 points with two sharing a name would give 39 entries and fail.
    EXPECT_EQ(offered.size(), points.size());
}

class MissionMapScene : public MissionTest {
protected:
    void SetUp() override {
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
        finish_tutorials(true, true);
        load_mission(2, kMapScene);
        frames(1);
    }
};

TEST_F(MissionMapScene, LoadsWithEveryStartPointOnTheNavigationMeshAndTheFirstWaveAlive) {
    NavSystem& nav = engine().system<NavSystem>();
    // The mesh is dereferenced on the next line, so it has to be built by then.
    ASSERT_TRUE(nav.ensure_built());
    const NavMesh& mesh = *nav.mesh();
    for (const auto& point : object("SpawningPoints").children()) {
        EXPECT_TRUE(mesh.is_on_mesh(point->transform().position(), 1.0f)) << point->name();
    }
    EXPECT_TRUE(mesh.is_on_mesh(position("Points/FirstLevelPos"), 1.0f));
    const std::vector<Object*> wave = current_wave();
    ASSERT_FALSE(wave.empty());
    for (const Object* soldier : wave) EXPECT_EQ(soldier->layer(), 10) << "soldiers must be inside the sight mask";
}

TEST_F(MissionMapScene, APlayerPastTheFirstMissionStaysAtTheStartPointItsFirstWaveWasBuiltAround) {
    const game_starter& start = starter();
    // at() throws on a bad index, and a negative one turns into a huge number that it rejects too.
    const Vec3 point = start.SpawningPoints.at(static_cast<std::size_t>(start.PlayerSpawnedPoint))->transform().position();
    // If the two places coincided, the next check would pass whichever of them the player had been
    // put at.
    ASSERT_GT(distance(point, position("Points/LevelStart")), 1.0f) << "pick a seed whose start point is not the level start";
    EXPECT_LT(distance(position("Player"), point), 1e-3f) << "the level descriptor moved the player after the starter placed it";
    // The limits are indexed by level, here the loaded level 2. Its maximum has to be a real
    // distance, as the 0 that means no limit would fail the comparison below.
    const float nearest = waves().MinDistEnemiesFromPlayer.at(2), farthest = waves().MaxDistEnemiesFromPlayer.at(2);
    const std::vector<Object*> wave = current_wave();
    ASSERT_FALSE(wave.empty());
    for (const Object* soldier : wave) {
        const float d = distance(soldier->transform().position(), position("Player"));
        EXPECT_GE(d, nearest) << soldier->name();
        EXPECT_LE(d, farthest) << soldier->name();
    }
}

TEST_F(MissionMapScene, SoldiersSightReachesThePlayerAndTheAimPassesThroughThePlayersBody) {
    const Vec3 feet = position("Player");
    const Vec3 chest = feet + Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 eye = chest + Vec3(0.0f, 0.0f, -2.0f);  // a soldier two steps away; start points keep that clear
    // The direction works out as straight along +z, with the player two units away on a ten-unit
    // ray. The first thing hit must be the player, so anything in between fails the check.
    const auto seen = Physics::raycast(eye, normalized(chest - eye), 10.0f, kSightMask);
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->object().compare_tag("Player")) << "the sight ray stopped at " << seen->object().name();

    const Vec3 camera = feet + Vec3(0.0f, 1.6f, 0.0f);
    const auto aimed = Physics::raycast(camera, Vec3(0.0f, 0.0f, 1.0f), 3.0f, kAimMask);
    // Hitting nothing or hitting scenery both pass; only a hit on the player fails.
    EXPECT_FALSE(aimed.has_value() && aimed->object().compare_tag("Player")) << "the player's aim hits the player";
}

TEST_F(MissionMapScene, BuildingWallsBlockTheSoldiersSight) {
    Object* church = engine().find("Map/Village/Church");
    ASSERT_NE(church, nullptr);
    const Vec3 centre = church->transform().position();
    const Vec3 from = centre + Vec3(-20.0f, 0.0f, 0.0f);
    // The ray starts 20 units to one side of the church's centre and runs 40, so it crosses the
    // building at the height of its centre. The hit must be the church object itself, not
    // something standing before it.
    const auto hit = Physics::raycast(from, Vec3(1.0f, 0.0f, 0.0f), 40.0f, kSightMask);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), church);
}

}  // namespace
}  // namespace rl::test
