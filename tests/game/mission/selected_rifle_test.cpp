// The rifle chosen on the weapon screens in the mission map "1": its model in the player's
// hands, its clip, and its damage level, which decides how many hits a soldier takes.
#include <string>
#include <utility>
#include <vector>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/selected_rifle.h"
#include "game/state/game_data.h"
#include "platform/engine/type_info.h"
#include "platform/kit/character_health.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/scope_aim.h"
#include "platform/kit/weapon_rack.h"
#include "platform/kit/weapon_unit.h"
#include "platform/nav/nav_agent.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

const std::string kMapScene = RIDGELINE_SOURCE_ROOT "/assets/scenes/1.scene.json";
const std::string kRifle = "FpsPlayer/CameraPivot/Main Camera/Gun/Rifle";

struct RifleCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    int model;       // the model shown
    int clip;        // rounds in the clip
    int hits;        // hits a soldier of 100 hit points takes
};
void PrintTo(const RifleCase& c, std::ostream* os) { *os << c.name; }

class ChosenRifle : public MissionTest, public ::testing::WithParamInterface<RifleCase> {
protected:
    void SetUp() override {
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
        finish_tutorials(true, true);
        prefs().set_int("AutoShoot", 0);  // every shot is the test's own
        for (const auto& [key, value] : GetParam().stored) prefs().set_int(key, value);
        load_mission(2, kMapScene);
        start_playing();
        waves().StopAllEnemies();
        frames(60);
    }
    WeaponUnit& rifle() { return *object(kRifle).get_component<WeaponUnit>(); }

    /// Fires the rifle at the soldier, stood still in front of the view, until it dies.
    int hits_to_kill(Object& soldier) {
        if (NavAgent* agent = soldier.get_component<NavAgent>()) agent->set_enabled(false);
        const Object& view = *engine().find_with_tag("MainCamera");
        const CharacterHealth& health = *soldier.get_component<CharacterHealth>();
        int hits = 0;
        while (!health.dead() && hits < 10) {
            const Vec3 ahead = view.transform().position() + view.transform().forward() * 12.0f;
            soldier.transform().set_position({ahead.x, ahead.y - 1.0f, ahead.z});  // the chest on the crosshair
            frames(70);  // past the rifle's fire rate
            soldier.get_component<NpcBehaviour>()->playerIsBehind = false;  // no shot in the back, which hurts twice
            const float before = health.hit_points;
            if (!rifle().fire()) continue;
            frames(1);
            EXPECT_LT(health.hit_points, before) << "shot " << hits + 1 << " missed";
            ++hits;
        }
        return hits;
    }
};

TEST_P(ChosenRifle, IsTheOneInHandWithItsUpgrades) {
    const RifleCase& c = GetParam();
    const Object& gun = object("FpsPlayer/CameraPivot/Main Camera/Gun");
    ASSERT_EQ(gun.get_component<WeaponRack>()->current_weapon(), &rifle());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(object(kRifle + "/Model" + std::to_string(n)).active_self(), n == c.model) << "model " << n;
    }
    EXPECT_EQ(rifle().clip_size, c.clip);
    EXPECT_EQ(game_data::Instance()->ist_clip_size, c.clip) << "the clip display shows the same rounds";
    EXPECT_EQ(hits_to_kill(*current_wave().front()), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Mission, ChosenRifle,
    ::testing::Values(
        RifleCase{"a_new_player_carries_rifle_one", {}, 1, 3, 2},
        RifleCase{"a_damage_upgrade_kills_in_fewer_hits", {{"weapon_1_damage", 3}}, 1, 3, 1},
        RifleCase{"a_bought_rifle_with_its_clip_upgrade",
                  {{"weapons_unlocked_4", 1}, {"weapon_sel_1", 4}, {"weapon_4_clipsize", 5}}, 4, 5, 1},
        RifleCase{"a_rifle_not_owned_is_not_carried", {{"weapon_sel_1", 3}, {"weapon_1_clipsize", 4}}, 1, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RifleZoom, TheZoomLevelNarrowsTheScopesLastStep) {
    // Through the component alone: the steps halve from 30 degrees down to the level's view.
    Engine engine;
    Object& player = engine.scenes().active_scene().create_object("Player");
    ScopeAim& aim = player.add_component<ScopeAim>();
    Object& holder = engine.scenes().active_scene().create_object("SelectedRifle");
    SelectedRifle& selected = holder.add_component<SelectedRifle>();
    selected.scope = &aim;
    selected.rifles.resize(2);
    selected.rifles[1].zoom_fov = {0.0f, 7.5f, 5.0f, 3.75f};
    game_data data;
    for (const auto& [level, steps] : std::vector<std::pair<int, std::vector<float>>>{
             {1, {30.0f, 15.0f, 7.5f}}, {2, {30.0f, 15.0f, 7.5f, 5.0f}}, {9, {30.0f, 15.0f, 7.5f, 3.75f}}}) {
        data.zoom = level;
        selected.equip(1, data);
        EXPECT_EQ(aim.zoom_fovs, steps) << "zoom level " << level;
    }
}

}  // namespace
}  // namespace rl::test
