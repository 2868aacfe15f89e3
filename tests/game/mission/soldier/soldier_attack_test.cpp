// A soldier's attack: turning and firing within the permission, the shooting range and angle,
// giving up a lost target, and the hunter.
#include <ostream>
#include <string>

#include "platform/engine/log.h"
#include "tests/game/mission/soldier/soldier_scene.h"

namespace rl::test {
namespace {

using SoldierAttack = SoldierScene;

TEST_F(SoldierAttack, WithoutPermissionItTurnsButNeverFires) {
    place_player({10, 0, 1});  // to its right (not exactly level with it: a turn needs both offsets), inside the shooting range
    AI& ai = soldier({0, 0, 0});
    bool shooting_pose = false;
    float error_when_found = -1.0f;
    for (int i = 0; i < 60 * 5; ++i) {
        frames(1);
        shooting_pose = shooting_pose || anim_state(ai) == 3;
        if (ai.isenemyfound && error_when_found < 0.0f) error_when_found = facing_error(ai);
    }
    EXPECT_LT(facing_error(ai), 3.0f) << "it turned to the player";
    ASSERT_TRUE(ai.isenemyfound);
    EXPECT_LT(error_when_found, 3.5f) << "found at its first would-be shot, once facing the player";
    EXPECT_EQ(shots(ai), 0);
    EXPECT_FALSE(shooting_pose);
    EXPECT_TRUE(ai.attackFinished);

    ai.IsAllowToAttack = true;
    run(2.0f);
    EXPECT_GT(shots(ai), 0);
    EXPECT_GT(ai.shots_at_player(), 0);
    EXPECT_GT(ai.attackTime, now()) << "a shot counts as attacking for 2 s";
}

struct LineCase {
    const char* name;
    Vec3 player;  // the soldier stands at the origin
    float yaw;    // and faces this way, degrees
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class SoldierOnThePlayersLine : public SoldierScene, public ::testing::WithParamInterface<LineCase> {};

// Level with the player on one axis: the turn must not end until the soldier faces the player.
TEST_P(SoldierOnThePlayersLine, TurnsToThePlayerAndFires) {
    place_player(GetParam().player);
    AI& ai = soldier({0, 0, 0}, GetParam().yaw, [](AI& s) { s.IsAllowToAttack = true; });
    run(5.0f);
    EXPECT_LT(facing_error(ai), 3.0f);
    EXPECT_GT(shots(ai), 0);
}

INSTANTIATE_TEST_SUITE_P(Axis, SoldierOnThePlayersLine,
                         ::testing::Values(LineCase{"RightOnTheXLine", {10, 0, 0}, 0.0f},
                                           LineCase{"LeftOnTheXLine", {-10, 0, 0}, 0.0f},
                                           LineCase{"AheadOnTheZLineFacingAside", {0, 0, 10}, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoldierAttack, PermissionWithdrawnWhileAimingStopsTheShot) {
    place_player({10, 0, 1});
    AI& ai = soldier({0, 0, 0});
    ai.IsAllowToAttack = true;
    for (int i = 0; i < 60 * 5 && ai.attackFinished; ++i) frames(1);
    ASSERT_FALSE(ai.attackFinished) << "a shot is being aimed";
    const int before = shots(ai);
    ai.IsAllowToAttack = false;  // as pause or the player's death do
    run(1.0f);
    EXPECT_EQ(shots(ai), before);
}

TEST_F(SoldierAttack, TargetExactlyAtTheShootingRangeIsFacedButNotFiredAt) {
    place_player({0, 0, -12});  // behind: unseen while the range is set up
    AI& ai = soldier({0, 0, 0}, 0.0f, [](AI& s) { s.IsAllowToAttack = true; });
    until_senses_on(ai);
    ai.shootRange = distance(ai.transform().position(), player->transform().position());
    ai.transform().set_rotation(euler(0.0f, 180.0f, 0.0f));
    run(3.0f);
    EXPECT_TRUE(ai.attacking());
    EXPECT_EQ(agent_of(ai).speed, 0.0f) << "it stops to engage";
    EXPECT_EQ(shots(ai), 0);
    EXPECT_FALSE(ai.isenemyfound);
}

TEST_F(SoldierAttack, HeightDoesNotCountInTheShootingAngle) {
    box("Tower", {0, 2.5f, 10}, {3, 5, 3}, 5, NavRole::ignore);  // outside the sight mask
    place_player({0, 5.1f, 10});
    AI& ai = soldier({0, 0, 0}, 0.0f, [](AI& s) { s.IsAllowToAttack = true; });
    run(4.0f);
    EXPECT_GT(player->transform().position().y, 4.5f) << "the player stands on the tower";
    EXPECT_GT(shots(ai), 0) << "the target is 27 degrees up but straight ahead";
}

TEST_F(SoldierAttack, GivesUpSixSecondsAfterLosingSight) {
    box("Wall", {0, 2, 5}, {100, 4, 1});  // splits the floor in two
    place_player({10, 0, 0});
    AI& ai = soldier({0, 0, 0});
    run(3.0f);
    ASSERT_TRUE(ai.attacking());
    place_player({0, 0, 12});  // out of sight, out of reach, inside the sight range
    float lost = -1.0f;
    float gave_up = -1.0f;
    for (int i = 0; i < 60 * 9 && gave_up < 0.0f; ++i) {
        frames(1);
        if (lost < 0.0f && !ai.targetVisible) lost = now();
        if (!ai.attacking()) gave_up = now();
    }
    ASSERT_GT(lost, 0.0f);
    ASSERT_GT(gave_up, 0.0f) << "it never gave up";
    EXPECT_NEAR(gave_up - lost, 6.0f, 0.65f);
    EXPECT_FALSE(ai.heardPlayer);
}

TEST_F(SoldierAttack, TargetDroppedDuringTheAttackEndsItQuietly) {
    place_player({10, 0, 1});
    AI& ai = soldier({0, 0, 0});
    run(3.0f);
    ASSERT_TRUE(ai.attacking());
    LogCapture log;
    player->set_active(false);  // the sight test drops a target whose object is gone
    run(1.0f);
    EXPECT_FALSE(ai.attacking());
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::error) << line.text;
}

TEST_F(SoldierAttack, TargetLeavingTheRangeEndsTheAttackAtOnce) {
    box("Wall", {0, 2, 5}, {100, 4, 1});
    place_player({0, 0, 14});
    AI& ai = soldier({0, 0, 0});
    while (now() < 3.0f) frames(1);
    player_fired();
    run(0.4f);
    ASSERT_TRUE(ai.heardPlayer);
    ASSERT_TRUE(ai.attacking());
    place_player({0, 0, 40});
    float ended = -1.0f;
    for (int i = 0; i < 60 && ended < 0.0f; ++i) {
        frames(1);
        if (!ai.attacking()) ended = now();
    }
    ASSERT_GT(ended, 0.0f);
    EXPECT_FALSE(ai.target);
    EXPECT_TRUE(ai.heardPlayer) << "the heard flag outlives the attack";
    run(0.7f);
    EXPECT_FALSE(ai.heardPlayer) << "cleared by the next attack, which gives up at once";
    EXPECT_FALSE(ai.attacking());
}

TEST_F(SoldierAttack, HunterGoesStraightForThePlayer) {
    place_player({0, 0, 28});
    AI& ai = soldier({0, 0, 0}, 180.0f, [](AI& s) {
        s.huntPlayer = true;
        s.factionNum = 1;
    });
    run(0.5f);
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_EQ(ai.target.get(), player);
    EXPECT_TRUE(ai.attacking());
    EXPECT_EQ(ai.idle_routine(), nullptr) << "a hunter never idles";
    run(3.5f);
    EXPECT_LE(distance(ai.transform().position(), player->transform().position()), 15.5f);
    EXPECT_TRUE(ai.isenemyfound);
}

}  // namespace
}  // namespace rl::test
