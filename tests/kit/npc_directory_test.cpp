// Target choice of the soldiers' directory: ranges, a sneaking player, factions, ties, hunters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/player_mover.h"
#include "platform/physics/collider.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

// Places a calling soldier at the origin, the player straight ahead and other soldiers around
// them, lets NpcDirectory choose, and checks the fields that the choice writes into the caller.
// The parameterised test takes all of its situations from one table, and an earlier target is
// planted in the caller so that "no change" can be told from a real choice. A separate test covers
// double registration, unregistering and the order given to followers. Soldiers take part only
// after they have been registered, in that order.
struct Other {
    int faction;
    Vec3 position;
};

// Turned into the mover's two flags in the test; standing sets neither of them.
enum class Stance { standing, crouched, prone };

// Cases are filled in by position and may stop early, since everything after player_distance has a
// default. `hunter` comes before `heard`, so a row that ends in kPlayer, false, true sets only
// `heard`.
struct TargetCase {
    std::string name;
    int faction;
    float player_distance;  // straight ahead along +Z
    Stance stance = Stance::standing;
    std::vector<Other> others = {};
    int expected = -1;      // index into others, -1 the player, -2 no change
    bool hunter = false;
    bool heard = false;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class DirectoryTargets : public ::testing::TestWithParam<TargetCase> {
protected:
    DirectoryTargets() { AudioSystem::set_default_output(AudioOutput::silent); }
    Engine engine;
    Scene& scene = engine.scenes().active_scene();

    // Creates the soldier but does not register it; the test does that itself because the order
    // decides ties.
    NpcBehaviour& soldier(const std::string& name, int faction, Vec3 at) {
        Object& o = scene.create_object(name);
        o.transform().set_position(at);
        auto& npc = o.add_component<NpcBehaviour>();
        npc.factionNum = faction;
        return npc;
    }
};

// Both are negative so that they cannot clash with an index into `others`.
constexpr int kPlayer = -1;
constexpr int kUnchanged = -2;

TEST_P(DirectoryTargets, PicksTheContractedTarget) {
    const TargetCase& c = GetParam();
    Object& player = scene.create_object("Player");
    player.transform().set_position({0, 0, c.player_distance});
    // The height sets the eye height expected when the player is chosen: 0.25 * 2 = 0.5.
    player.add_component<CapsuleCollider>().height = 2.0f;
    auto& mover = player.add_component<PlayerMover>();
    mover.crouched = c.stance == Stance::crouched;
    mover.prone = c.stance == Stance::prone;

    auto& directory = scene.create_object("NPC Manager").add_component<NpcDirectory>();
    // At the origin every distance can be read straight from the case: a soldier at (10, 0, 0) is
    // 10 away.
    NpcBehaviour& caller = soldier("Caller", c.faction, {0, 0, 0});
    caller.playerObj = &player;
    caller.huntPlayer = c.hunter;
    caller.heardPlayer = c.heard;
    // The caller is in the searched list itself, at distance 0. It shares its own faction, which
    // is what keeps it from being chosen.
    directory.register_npc(caller);
    std::vector<NpcBehaviour*> others;
    for (std::size_t i = 0; i < c.others.size(); ++i) {
        others.push_back(&soldier("Other" + std::to_string(i), c.others[i].faction, c.others[i].position));
        // Each soldier gets a different eye height, 0.3, 0.4, 0.5 and so on, so that taking the
        // value from the wrong one shows up.
        others.back()->eyeHeight = 0.3f + 0.1f * static_cast<float>(i);
        directory.register_npc(*others.back());
    }
    Object& before = scene.create_object("Earlier target");
    caller.target = &before;

    // 30 is the search range, which is why the cases put the player or a soldier at 31 to be just
    // outside it.
    directory.find_closest_target(caller.object(), caller, caller.transform().position(), 30.0f, caller.factionNum);

    if (c.expected == kUnchanged) {
        EXPECT_EQ(caller.target.get(), &before);
    } else if (c.expected == kPlayer) {
        EXPECT_EQ(caller.target.get(), &player);
        // The player has no NpcBehaviour, so the component link must be empty when the player is
        // the target.
        EXPECT_FALSE(caller.TargetAIComponent);
        EXPECT_FLOAT_EQ(caller.targetEyeHeight, 0.25f * player.get_component<CapsuleCollider>()->height);
    } else {
        NpcBehaviour& chosen = *others[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(caller.target.get(), &chosen.object());
        EXPECT_EQ(caller.TargetAIComponent.get(), &chosen);
        EXPECT_FLOAT_EQ(caller.targetEyeHeight, chosen.eyeHeight);
        // The remembered position is the eye, not the feet: the first soldier at (10, 0, 0) is
        // remembered 0.3 above that point.
        const Vec3 eye = chosen.transform().position() + kUp * chosen.eyeHeight;
        EXPECT_LT(distance(caller.lastVisibleTargetPosition, eye), 1e-4f);
    }
}

// A crouching player is noticed within 12 and a prone one within 9, unless already heard or
// hunted. Otherwise the nearest candidate wins: faction 1 passes over its own at 2 and prefers the
// faction 3 soldier at 8 to the faction 2 one at 10. A hunter gets the player at 100 even with an
// enemy at 10. Faction 4 has no soldiers to pick from but still sees the player.
INSTANTIATE_TEST_SUITE_P(
    Contract, DirectoryTargets,
    ::testing::Values(
        TargetCase{"HostileSeesPlayerInRange", 2, 20.0f, Stance::standing, {}, kPlayer},
        TargetCase{"PlayerOutOfRange", 2, 31.0f, Stance::standing, {}, kUnchanged},
        TargetCase{"FactionOneNeverPicksThePlayer", 1, 5.0f, Stance::standing, {}, kUnchanged},
        TargetCase{"CrouchingInsideTwelve", 2, 11.5f, Stance::crouched, {}, kPlayer},
        TargetCase{"CrouchingBeyondTwelve", 2, 12.5f, Stance::crouched, {}, kUnchanged},
        TargetCase{"ProneInsideNine", 2, 8.5f, Stance::prone, {}, kPlayer},
        TargetCase{"ProneBeyondNine", 2, 9.5f, Stance::prone, {}, kUnchanged},
        TargetCase{"HeardPlayerIgnoresSneaking", 2, 20.0f, Stance::prone, {}, kPlayer, false, true},
        TargetCase{"NearerEnemySoldierWins", 2, 20.0f, Stance::standing, {{1, {10, 0, 0}}}, 0},
        TargetCase{"NearerPlayerWins", 2, 20.0f, Stance::standing, {{1, {25, 0, 0}}}, kPlayer},
        TargetCase{"SameFactionIsNoCandidate", 2, 20.0f, Stance::standing, {{2, {5, 0, 0}}}, kPlayer},
        TargetCase{"FactionThreeSkipsThreesTakesTwos", 3, 40.0f, Stance::standing, {{3, {5, 0, 0}}, {2, {0, 0, -10}}}, 1},
        TargetCase{"FactionOneTakesNearestOfTwoAndThree", 1, 40.0f, Stance::standing,
                   {{2, {10, 0, 0}}, {3, {-8, 0, 0}}, {1, {2, 0, 0}}}, 1},
        TargetCase{"TieGoesToFirstRegistered", 1, 40.0f, Stance::standing, {{2, {10, 0, 0}}, {3, {-10, 0, 0}}}, 0},
        TargetCase{"SoldierBeyondRangeIsNoCandidate", 1, 40.0f, Stance::standing, {{2, {31, 0, 0}}}, kUnchanged},
        TargetCase{"OtherFactionHasNoCandidatesButSeesPlayer", 4, 10.0f, Stance::standing, {{1, {5, 0, 0}}}, kPlayer},
        TargetCase{"HunterGetsPlayerBeyondRange", 2, 100.0f, Stance::standing, {{1, {10, 0, 0}}}, kPlayer, true},
        TargetCase{"HunterGetsPlayerWhileProneFarOff", 2, 20.0f, Stance::prone, {}, kPlayer, true}),
    CaseName{});

TEST(NpcDirectory, RegistersOnceUnregistersAndOrdersFollowers) {
    AudioSystem::set_default_output(AudioOutput::silent);
    Engine engine;
    Scene& scene = engine.scenes().active_scene();
    auto& directory = scene.create_object("NPC Manager").add_component<NpcDirectory>();
    std::vector<NpcBehaviour*> npcs;
    for (int i = 0; i < 4; ++i) npcs.push_back(&scene.create_object("N" + std::to_string(i)).add_component<NpcBehaviour>());
    for (NpcBehaviour* npc : npcs) directory.register_npc(*npc);
    // Registering the same soldier again must change nothing, so the count stays at 4.
    directory.register_npc(*npcs[0]);
    ASSERT_EQ(directory.npcs.size(), 4u);
    directory.unregister_npc(*npcs[3]);
    EXPECT_FALSE(directory.is_registered(*npcs[3]));

    npcs[0]->followPlayer = true;   // faction 1 follower: ordered
    npcs[1]->orderedMove = true;    // faction 1 under an order: ordered again
    npcs[2]->followPlayer = true;
    npcs[2]->factionNum = 2;        // not friendly: left alone
    // Picks up faction 1 soldiers that follow the player or are already under an order, and sends
    // them to this point by making it their start position. They stop following, or they would be
    // pulled back to the player.
    directory.order_followers_to({5, 0, 7});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(npcs[i]->orderedMove && npcs[i]->cancelRotate) << i;
        EXPECT_FALSE(npcs[i]->followPlayer) << i;
        EXPECT_EQ(npcs[i]->startPosition, Vec3(5, 0, 7)) << i;
    }
    EXPECT_TRUE(npcs[2]->followPlayer);
    EXPECT_FALSE(npcs[2]->orderedMove);
}

}  // namespace
}  // namespace rl
