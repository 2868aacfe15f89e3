// The player's hit points from the stored armour, medic kits, the one death that fails the
// mission, and the use command on a soldier of the player's side.
#include <utility>

#include "platform/kit/npc_behaviour.h"
#include "tests/kit/player_rig_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

/// Counts the mission manager's failure calls.
class FailCounter : public Component {
public:
    int fails = 0;
    void CallGameFail() { ++fails; }
    static void reflect(Reflect<FailCounter>& r) { r.method("CallGameFail", &FailCounter::CallGameFail); }
};

/// A soldier that counts the orders it is given.
class OrderedSoldier : public NpcBehaviour {
public:
    int orders = 0;
    void CommandNPC() override { ++orders; }
    static void reflect(Reflect<OrderedSoldier>& r) { reflect_base(r); }
};

/// (stored "PlayerArmour" or none, hit points, maximum)
struct ArmourCase {
    const char* name;
    float stored;
    float hit_points;
};

class ArmourTest : public PlayerRig, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourTest, HitPointsAreTheStoredArmourAndTheMaximumTwiceThat) {
    const auto [name, stored, hit_points] = GetParam();
    // The key is written only for a positive value, so the 0 row leaves "PlayerArmour" absent and
    // shows the start without a stored value: 100 hit points and a maximum of 200.
    if (stored > 0.0f) prefs().set_float("PlayerArmour", stored);
    build();
    frames(1);
    EXPECT_FLOAT_EQ(vitals->hit_points, hit_points);
    EXPECT_FLOAT_EQ(vitals->max_hit_points, 2.0f * hit_points);
}

INSTANTIATE_TEST_SUITE_P(Stored, ArmourTest,
                         ::testing::Values(ArmourCase{"NoneStored", 0.0f, 100.0f}, ArmourCase{"Stored110", 110.0f, 110.0f},
                                           ArmourCase{"Stored121", 121.0f, 121.0f}),
                         CaseName{});

TEST_F(PlayerRig, MedicKitHealsUpToTheMaximum) {
    build();
    frames(1);
    // The damage leaves 30 of the 100 hit points. The first kit brings them to 130, so it gives
    // 100; the second would reach 230 but stops at the maximum of 200.
    vitals->apply_damage(70.0f);
    player->send_message("use_medic_kit");
    EXPECT_FLOAT_EQ(vitals->hit_points, 130.0f);
    player->send_message("use_medic_kit");
    EXPECT_FLOAT_EQ(vitals->hit_points, 200.0f);
}

TEST_F(PlayerRig, DeathCallsTheMissionFailureOnceAndStays) {
    build();
    Object& manager = scene().create_object("GameManager");
    FailCounter& counter = manager.add_component<FailCounter>();
    vitals->mission_manager = &manager;
    frames(1);
    // The first hit leaves 40, so the mission goes on. The second would reach -20, but the hit
    // points stop at 0 and the failure is called.
    vitals->apply_damage(60.0f);
    EXPECT_EQ(counter.fails, 0);
    vitals->apply_damage(60.0f);
    EXPECT_TRUE(vitals->dead());
    EXPECT_FLOAT_EQ(vitals->hit_points, 0.0f);
    EXPECT_EQ(counter.fails, 1);
    // A hit and a kit after death: the failure count stays at 1, and the kit must not raise the
    // hit points from 0.
    vitals->apply_damage(60.0f);
    vitals->use_medic_kit();
    EXPECT_EQ(counter.fails, 1);
    EXPECT_FLOAT_EQ(vitals->hit_points, 0.0f);
}

TEST_F(PlayerRig, UseCommandOrdersOnlyASoldierOfThePlayersSideInReach) {
    build();
    struct Case {
        int faction;
        float z;
        int orders;
    };
    // The first row is the one that gets an order. Each of the others changes one thing from it,
    // the faction or the distance, so a wrong count points at that check.
    for (const Case c : {Case{1, 2.0f, 1}, Case{2, 2.0f, 0}, Case{1, 6.0f, 0}}) {
        SCOPED_TRACE(::testing::Message() << "faction " << c.faction << " at " << c.z);
        Object& soldier = scene().create_object("Soldier");
        OrderedSoldier& brain = soldier.add_component<OrderedSoldier>();
        brain.factionNum = c.faction;
        Object& body = box("Body", {0.0f, 1.6f, c.z}, {0.8f, 2.0f, 0.8f}, 10);
        body.set_parent(&soldier);
        run(0.2f);
        controls->use_pressed = true;
        frames(1);
        EXPECT_EQ(brain.orders, c.orders);
        // Each soldier is removed before the next is made. One left at 2 would stand in front of
        // the one at 6, and the last row would no longer test the distance.
        engine().destroy(soldier);
        frames(1);
    }
}

}  // namespace
}  // namespace rl::test
