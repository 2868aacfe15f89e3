// The shared game data and its single-instance holder.
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "platform/engine/log.h"
#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

using GameData = MissionTest;

// The first call finds no instance and builds one. The second load and the frame after it give a
// scene-bound object time to disappear, so the unchanged pointer and values show that this one
// survives.
TEST_F(GameData, FirstUseMakesAnObjectThatKeepsItsValuesAcrossTheNextSceneLoad) {
    load_mission(1);
    game_data* made = game_data::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "game_data");
    EXPECT_EQ(made->ist_clip_size, 1);
    made->ist_damage = 3;
    made->zoom = 2;

    load_mission(1);
    frames(1);
    EXPECT_EQ(game_data::Instance(), made);
    EXPECT_EQ(made->ist_damage, 3);
    EXPECT_EQ(made->zoom, 2);
    EXPECT_EQ(engine().find("game_data"), &made->object());
}

TEST_F(GameData, OneInTheSceneIsAdoptedAndRenamedButGoesWithItsScene) {
    load_mission(1);
    Object& holder = engine().scenes().active_scene().create_object("Shared");
    game_data& placed = holder.add_component<game_data>();
    EXPECT_EQ(game_data::Instance(), &placed);
    EXPECT_EQ(holder.name(), "game_data");
    // The reference turns false once its object is destroyed, so it can be tested after the load,
    // when the plain references to the holder and component must no longer be used.
    const Ref<Object> adopted(&holder);

    load_mission(1);
    EXPECT_FALSE(adopted) << "an adopted instance is not kept across scene loads";
    game_data* fresh = game_data::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->object().scene(), &engine().scenes().persistent_scene());
}

TEST_F(GameData, SeveralInTheSceneAreAllDestroyedAndAFreshOneIsMade) {
    load_mission(1);
    std::vector<Ref<Object>> holders;
    for (const char* name : {"A", "B"}) {
        Object& holder = engine().scenes().active_scene().create_object(name);
        // Damage 7 differs from the fresh value of 1, so a surviving instance would be recognised.
        holder.add_component<game_data>().ist_damage = 7;
        holders.emplace_back(&holder);
    }
    // Capturing starts after the setup, so the single line counted comes from the Instance call.
    LogCapture log;
    game_data* fresh = game_data::Instance();

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_EQ(log.lines()[0].text, "You have more than one game_data in the scene. You only need 1, it's a singleton!");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ist_damage, 1) << "values set on the destroyed ones are lost";
    EXPECT_EQ(fresh->object().name(), "game_data");
    // The old holders are checked after a frame, once their destruction has taken effect. Asking
    // again then returns the same instance and logs nothing more.
    frames(1);
    for (const Ref<Object>& holder : holders) EXPECT_FALSE(holder) << "still there";
    EXPECT_EQ(game_data::Instance(), fresh);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(GameData, SelectedWeaponIsSeededWithOneAndStored) {
    load_mission(1);
    game_data& data = *game_data::Instance();
    // Checked before the getter runs, because reading the weapon number is what writes the initial
    // 1.
    EXPECT_FALSE(prefs().has_key(keys::kWeaponSelected));
    EXPECT_EQ(data.get_ist_weapon_no(), 1);
    EXPECT_EQ(prefs().get_int(keys::kWeaponSelected), 1);
    data.set_ist_weapon_no(4);
    EXPECT_EQ(data.get_ist_weapon_no(), 4);
}

}  // namespace
}  // namespace rl::test
