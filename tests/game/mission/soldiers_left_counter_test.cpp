// The soldiers-left count: the living soldiers of the wave on the field plus the waves to come.
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/soldiers_left_counter.h"
#include "platform/kit/character_health.h"
#include "platform/ui/text.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

// Builds a wave system with one level of three waves, of 2, 3 and 4 soldiers, and a counter that
// writes its sum to a text. The tests change the spawned list, `WaveSpawned` or the level, then
// run a frame so that the counter refreshes the text before it is read.
class SoldiersLeftTest : public PlayerRig {
protected:
    SoldiersLeftTest() {
        GameManager::level_no = 1;
        Object& holder = scene().create_object("WaveSystem");
        waves = &holder.add_component<EnemyWaveSystem>();
        LEVELS level;
        for (const int n : {2, 3, 4}) level.NumOfWaves.push_back(Waves{n});
        // `level_no` indexes this list directly, so level 1 needs an empty entry before it.
        waves->MyLevels = {LEVELS{}, level};
        text = &scene().create_object("Count").add_component<Text>();
        counter = &holder.add_component<SoldiersLeftCounter>();
        counter->wave_system = waves;
        counter->count_text = text;
    }
    // `level_no` is static and outlives the fixture; a test that changed it would otherwise pass
    // its level on to the next.
    ~SoldiersLeftTest() override { GameManager::level_no = 1; }
    // Puts a soldier on the field without touching `WaveSpawned`, so a test sets the two parts of
    // the sum separately.
    CharacterHealth& field_soldier() {
        Object& o = scene().create_object("Soldier");
        CharacterHealth& health = o.add_component<CharacterHealth>();
        waves->EnemySpawned.emplace_back(&o);
        return health;
    }
    EnemyWaveSystem* waves = nullptr;
    Text* text = nullptr;
    SoldiersLeftCounter* counter = nullptr;
};

TEST_F(SoldiersLeftTest, CountsTheLivingOnTheFieldAndTheWavesToCome) {
    frames(1);
    EXPECT_EQ(text->text, "9") << "before the first wave every wave is to come";

    CharacterHealth& first = field_soldier();
    field_soldier();
    // The first wave now counts through its soldiers: 2 living + 3 + 4 is still 9. After one
    // falls, 1 + 3 + 4 = 8.
    waves->WaveSpawned = 1;
    frames(1);
    EXPECT_EQ(text->text, "9");

    first.apply_damage(1000.0f);
    frames(1);
    EXPECT_EQ(text->text, "8") << "a soldier counts as fallen once shot dead";
}

// Level 7 lies beyond the two entries of `MyLevels`, so no waves are added to the one soldier.
TEST_F(SoldiersLeftTest, ALevelWithoutTablesCountsOnlyTheField) {
    GameManager::level_no = 7;
    field_soldier();
    frames(1);
    EXPECT_EQ(text->text, "1");
}

}  // namespace
}  // namespace rl::test
