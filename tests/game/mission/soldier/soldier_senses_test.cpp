// A soldier's senses: the first second after spawning, hearing gunfire, the behind test, what
// blocks the sight ray, the crouching and prone ranges, and the player's side.
#include <cmath>

#include "platform/engine/log.h"
#include "platform/kit/character_health.h"
#include "tests/game/mission/soldier/soldier_scene.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using SoldierSenses = SoldierScene;

// The player stands in plain view 8 m ahead from the start, so a soldier that sees nothing can be
// explained by the delay alone. Target selection is separate from the senses and has already
// chosen the player by then.
TEST_F(SoldierSenses, OffForTheFirstSecondWhileTargetSelectionRuns) {
    place_player({0, 0, 8});
    AI& ai = soldier({0, 0, 0});
    while (ai.spawnTime <= 0.0f) frames(1);
    const float spawned = ai.spawnTime;
    // Stops about 0.1 s short of the full second, so that a frame of rounding cannot carry the
    // checks past the moment the senses come on.
    while (now() < spawned + 0.9f) {
        frames(1);
        EXPECT_FALSE(ai.targetVisible);
        EXPECT_FALSE(ai.attacking());
    }
    EXPECT_EQ(ai.target.get(), player) << "the registry already picked the player";
    // Carries the time to about 1.4 s after spawning, past the one-second limit.
    run(0.5f);
    EXPECT_TRUE(ai.targetVisible);
    EXPECT_TRUE(ai.attacking());
}

// The floor reaches 50 m from the origin, so a soldier at z = 200 and 30 m up has no mesh near it.
// It cannot use `until_senses_on`, which fails when `spawnTime` stays 0, the very state expected
// here.
TEST_F(SoldierSenses, SoldierOffTheMeshSaysSoAndStaysInert) {
    // Opened before the soldier is made, so that a message from its set-up is captured as well.
    LogCapture log;
    AI& ai = soldier({0, 30, 200});
    run(1.0f);
    EXPECT_TRUE(log.contains("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
                             "reposition NPC closer to navmesh."));
    EXPECT_EQ(ai.spawnTime, 0.0f);
    EXPECT_EQ(ai.idle_routine(), nullptr);
}

// One gunshot and the circumstances that decide whether the soldier hears it.
struct HearingCase {
    const char* name;
    float shot_age;      // s since the player's shot started
    float dropped_ago;   // s since the player dropped something; negative: never
    bool silent;
    float player_z;      // the wall stands at z = 5
    bool heard;
};

class SoldierHearing : public SoldierScene, public ::testing::WithParamInterface<HearingCase> {};

// Sight is ruled out first, so a target gained afterwards comes from hearing. The ages are set
// relative to the current time, and `CanSeeTarget` is called directly with no frame in between, so
// they are exact when it runs.
TEST_P(SoldierHearing, HearsRecentLoudShotsWithinRangeThroughAWall) {
    const HearingCase& c = GetParam();
    // Spans the full 100 m width of the floor and 4 m of height, leaving no gap to look through.
    // It is made before the soldier because the mesh is built on the first frame with an agent.
    box("Wall", {0, 2, 5}, {100, 4, 1});
    place_player({0, 0, c.player_z});
    AI& ai = soldier({0, 0, 0});
    until_senses_on(ai);
    while (now() < 3.0f) frames(1);  // past the deaf start: the drop time starts at 0
    ASSERT_FALSE(ai.targetVisible) << "the wall hides the player";
    weapon->silent_shots = c.silent;
    // A negative value leaves `drop_time` at its start value of 0, which is more than 3 s ago once
    // the loop above has ended.
    if (c.dropped_ago >= 0.0f) mover->drop_time = now() - c.dropped_ago;
    player_fired(c.shot_age);
    ai.CanSeeTarget();
    EXPECT_EQ(ai.heardPlayer, c.heard);
    if (c.heard) {
        EXPECT_EQ(ai.target.get(), player);
        EXPECT_NEAR(ai.timeout, now() + 6.0f, 1e-3f);
    }
}

// Each refused case changes one thing from the fresh shot: its age, the recent drop, the silent
// weapon or the distance. A drop 2 s ago still deafens and one 3 s ago does not, so the limit lies
// between them.
INSTANTIATE_TEST_SUITE_P(Cases, SoldierHearing,
                         ::testing::Values(HearingCase{"fresh_shot", 0.5f, -1, false, 20, true},
                                           HearingCase{"old_shot", 2.1f, -1, false, 20, false},
                                           HearingCase{"just_dropped", 0.5f, 2.0f, false, 20, false},
                                           HearingCase{"dropped_long_ago", 0.5f, 3.0f, false, 20, true},
                                           HearingCase{"silent_weapon", 0.5f, -1, true, 20, false},
                                           HearingCase{"beyond_listen_range", 0.5f, -1, false, 31, false}),
                         CaseName{});

// The same wall, distance and loud shot as the fresh-shot case, only earlier. With `drop_time` at
// 0 the start of the scene acts like a drop: at 2 s it is as recent as in the case that hears
// nothing.
TEST_F(SoldierSenses, NothingIsHeardInTheFirstSecondsOfTheScene) {
    box("Wall", {0, 2, 5}, {100, 4, 1});
    place_player({0, 0, 20});
    AI& ai = soldier({0, 0, 0});
    until_senses_on(ai);
    ASSERT_LT(now(), 2.5f);  // the drop time starts at 0
    player_fired();
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.heardPlayer);
}

// The player stands 10 m away in a direction whose dot product with the soldier's facing is `dot`.
struct BehindCase {
    const char* name;
    float dot;
    bool sprinting;
    bool seen;
};

class SoldierBehind : public SoldierScene, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(SoldierBehind, PlayerBehindIsUnseenUnlessSprinting) {
    const BehindCase& c = GetParam();
    // Makes (side, 0, dot) a unit vector, so its dot product with the soldier's forward direction
    // (0, 0, 1) is exactly `dot`. For -0.43 the side is about 0.90, which puts the player near
    // (9.0, 0, -4.3).
    const float side = std::sqrt(1.0f - c.dot * c.dot);
    place_player(Vec3(side, 0, c.dot) * 10.0f);
    AI& ai = soldier({0, 0, 0});
    until_senses_on(ai);
    place_player(Vec3(side, 0, c.dot) * 10.0f);  // the mover settles on the floor
    // Set after the last frame and right before the check, so that no update of the mover comes in
    // between.
    mover->sprinting = c.sprinting;
    ai.CanSeeTarget();
    EXPECT_EQ(ai.targetVisible, c.seen);
    // The flag means more than position: a sprinting player at -0.9 is behind the soldier, yet it
    // is expected to be false.
    EXPECT_EQ(ai.playerIsBehind, !c.seen);
}

// The first two cases close in on the limit from both sides: -0.43 is about 115 degrees off the
// facing and -0.47 about 118.
INSTANTIATE_TEST_SUITE_P(Cases, SoldierBehind,
                         ::testing::Values(BehindCase{"just_inside_view", -0.43f, false, true},
                                           BehindCase{"just_behind", -0.47f, false, false},
                                           BehindCase{"straight_behind", -1.0f, false, false},
                                           BehindCase{"behind_but_sprinting", -0.9f, true, true}),
                         CaseName{});

// What stands between the soldier's eye and the player, 10 m ahead.
enum class Between { nothing, wall, own_part, other_soldier_layer, unsearched_layer };

struct SightCase {
    const char* name;
    Between between;
    bool visible;
};

class SoldierSight : public SoldierScene, public ::testing::WithParamInterface<SightCase> {};

// The obstacle is added after the soldier has its senses, and `CanSeeTarget` is then called
// directly. The cases differ in the obstacle's layer and in whose part it is, since its place and
// size stay the same.
TEST_P(SoldierSight, HitsOnTheRayDecide) {
    const SightCase& c = GetParam();
    place_player({0, 0, 10});
    AI& ai = soldier({0, 0, 0});
    until_senses_on(ai);
    // Centred at a height of 1, this covers heights from -0.5 to 2.5 halfway to the player.
    const Vec3 size{2, 3, 0.2f};
    switch (c.between) {
    case Between::nothing: break;
    case Between::wall: box("Wall", {0, 1, 5}, size); break;
    case Between::other_soldier_layer: box("Crate", {0, 1, 5}, size, 10, NavRole::ignore); break;
    case Between::unsearched_layer: box("Glass", {0, 1, 5}, size, 5, NavRole::ignore); break;
    case Between::own_part: {
        // Same layer, place and size as the crate that blocks the view; being a child of the
        // soldier is the one thing that lets the ray pass.
        Object& shield = box("Shield", {0, 1, 5}, size, 10, NavRole::ignore);
        shield.set_parent(&ai.object());
        break;
    }
    }
    // The physics world has to learn of the new box and its new parent here, because no frame runs
    // before the ray is cast.
    engine().system<PhysicsSystem>().sync_transforms();
    ai.CanSeeTarget();
    EXPECT_EQ(ai.targetVisible, c.visible);
    EXPECT_EQ(ai.sightBlocked, !c.visible);
    // The list is empty although the player is visible, so sight cannot depend on finding the
    // player among the hits.
    if (c.between == Between::nothing) {
        EXPECT_TRUE(ai.hits.empty());
    }
    // Without this the case would also pass if the ray had simply missed the shield.
    if (c.between == Between::own_part) {
        EXPECT_FALSE(ai.hits.empty()) << "the soldier's own part was hit and skipped";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoldierSight,
                         ::testing::Values(SightCase{"empty_hit_list", Between::nothing, true},
                                           SightCase{"wall_blocks", Between::wall, false},
                                           SightCase{"own_part_skipped", Between::own_part, true},
                                           SightCase{"soldier_layer_blocks", Between::other_soldier_layer, false},
                                           SightCase{"layer_outside_mask", Between::unsearched_layer, true}),
                         CaseName{});

enum class Stance { standing, crouched, prone };

struct RangeCase {
    const char* name;
    Stance stance;
    float distance;
    bool picked;
};

class SoldierNotice : public SoldierScene, public ::testing::WithParamInterface<RangeCase> {};

// The mover starts standing, so one toggle gives the wanted stance. It is set before the soldier
// exists, so the first choice of a target already sees it.
TEST_P(SoldierNotice, StanceShortensTheRangeThePlayerIsPickedAt) {
    const RangeCase& c = GetParam();
    if (c.stance == Stance::crouched) mover->toggle_crouch();
    if (c.stance == Stance::prone) mover->toggle_prone();
    // Behind the soldier, so only the registry's choice counts.
    place_player({0, 0, -c.distance});
    AI& ai = soldier({0, 0, 0});
    // Long enough for the registry to choose, yet within the first second, when the senses are
    // still off.
    run(0.8f);
    EXPECT_EQ(ai.target.get() == player, c.picked);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoldierNotice,
                         ::testing::Values(RangeCase{"standing_inside", Stance::standing, 25.0f, true},
                                           RangeCase{"standing_outside", Stance::standing, 31.0f, false},
                                           RangeCase{"crouched_inside", Stance::crouched, 11.5f, true},
                                           RangeCase{"crouched_outside", Stance::crouched, 12.5f, false},
                                           RangeCase{"prone_inside", Stance::prone, 8.5f, true},
                                           RangeCase{"prone_outside", Stance::prone, 9.5f, false}),
                         CaseName{});

TEST_F(SoldierSenses, PlayersSideIgnoresThePlayerUntilHitByIt) {
    place_player({0, 0, 6});
    AI& ai = soldier({0, 0, 0}, 0.0f, [](AI& s) { s.factionNum = 1; });
    // Well past the one-second delay, so the player 6 m ahead is ignored because of the side and
    // not because the senses are off.
    run(2.5f);
    EXPECT_FALSE(ai.target);
    EXPECT_FALSE(ai.targetVisible);

    CharacterHealth& health = *ai.get_component<CharacterHealth>();
    const DamageInfo by_player{player, nullptr, {0, 0, -1}, false};
    health.apply_damage(40.0f, by_player);  // still above 0.65 of its hit points: no turn yet
    health.apply_damage(10.0f, by_player);
    ASSERT_TRUE(ai.playerAttacked);
    // Time for the soldier to select the player as its target, see it and begin the attack.
    run(1.0f);
    EXPECT_EQ(ai.target.get(), player);
    EXPECT_TRUE(ai.targetVisible);
    EXPECT_TRUE(ai.attacking());
}

}  // namespace
}  // namespace rl::test
