// A soldier's character health: the reaction to hits, head shots, and the death: out of the
// directory, agent and behaviour stopped, the body falls, and the wave system told once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/mission/enemy_death_system.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/soldier/ai.h"
#include "game/state/game_statics.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/character_health.h"
#include "platform/kit/npc_directory.h"
#include "platform/kit/player_vitals.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "tests/kit/npc_test_support.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

using test::hidden;

/// Silent sound and the game's statics back at their start values, before the engine is made.
struct SilentAudioFreshStatics : test::SilentAudio {
    SilentAudioFreshStatics() { reset_game_statics(); }
};

// Holds one soldier at the origin and the player 10 units in front, with a real engine, wave
// system and directory. Members are built in the order declared, and that order matters:
// make_soldier uses player and directory, and health is read from ai. The statics reset sits in a
// base class because bases are built before members, so it comes before the engine.
class SoldierHealth : public ::testing::Test, private SilentAudioFreshStatics {
protected:
    Engine engine;
    Scene& scene = engine.scenes().active_scene();
    Object& player = make_player();
    EnemyWaveSystem& waves = make_wave_system();
    NpcDirectory& directory = scene.create_object("NPC Manager").add_component<NpcDirectory>();
    AI& ai = make_soldier("Soldier", {0, 0, 0});
    CharacterHealth& health = *ai.get_component<CharacterHealth>();

    SoldierHealth() {
        Object& ground = hidden(scene, "Ground");
        // The box is 1 high and centred at -0.5, so its top, where the soldier stands, is at y =
        // 0.
        ground.transform().set_position({0, -0.5f, 0});
        auto& box = ground.add_component<BoxCollider>();
        box.size = {40, 1, 40};
        box.nav_role = NavRole::walkable;
        ground.set_active(true);
        scene.create_object("Surface").add_component<NavMeshSurface>().use_cache = false;
        // One frame before each test body, so the scene is running and the soldier's agent can
        // accept a destination in the death test.
        engine.frame();
    }
    // Counters such as head_shot_count are static, so they are put back for whatever test runs
    // next.
    ~SoldierHealth() override { reset_game_statics(); }

    Object& make_player() {
        Object& o = hidden(scene, "Player");
        o.set_tag("Player");
        o.set_layer(8);
        o.transform().set_position({0, 0, 10});
        auto& capsule = o.add_component<CapsuleCollider>();
        capsule.height = 2.0f;
        // Half the height of 2, so the capsule's foot is at the object's position.
        capsule.center = {0, 1, 0};
        o.add_component<PlayerVitals>();
        o.set_active(true);
        return o;
    }

    EnemyWaveSystem& make_wave_system() {
        Object& o = scene.create_object("Waves");
        o.set_tag("wavesystem");
        auto& w = o.add_component<EnemyWaveSystem>();
        w.TotalEnemiesSpawned = 3;  // more remain, so a death only counts
        return w;
    }

    // Puts together a soldier with the parts these tests reach for: a body box, a child named Head
    // with its own collider, and a child with the death sound. References and directory entry are
    // set first and the object is activated last, so it becomes active fully wired.
    AI& make_soldier(const std::string& name, Vec3 at) {
        Object& o = hidden(scene, name);
        o.set_layer(10);
        o.transform().set_position(at);
        auto& body = o.add_component<BoxCollider>();
        body.size = {0.6f, 1.8f, 0.4f};
        body.center = {0, 0.9f, 0};
        auto& agent = o.add_component<NavAgent>();
        auto& soldier = o.add_component<AI>();
        soldier.playerObj = &player;
        soldier.agent = &agent;
        soldier.NpcDirectoryComponent = &directory;
        o.add_component<CharacterHealth>();
        // The name matters: head() looks it up, and a hit on a part with this name counts as a
        // head shot.
        Object& head = scene.create_object("Head", &o);
        head.transform().set_local_position({0, 1.7f, 0});
        auto& head_ball = head.add_component<SphereCollider>();
        head_ball.radius = 0.15f;
        scene.create_object("DeathSound", &o).add_component<EnemyDeathSystem>().DieClips = {"sounds/die.wav"};
        directory.register_npc(soldier);
        o.set_active(true);
        return soldier;
    }

    // The vector points from the player at z = 10 towards the soldier at the origin. With no part
    // given, the hit names no collider; the last field marks an explosion.
    DamageInfo by_player(Collider* part = nullptr) { return {&player, part, {0, 0, -1}, false}; }
    Collider* head() { return ai.object().find_child("Head")->get_component<Collider>(); }
    float now() { return static_cast<float>(engine.time().time()); }
};

TEST_F(SoldierHealth, EveryHitStampsTheTimeButTheFirstDoesNotTurnTheSoldier) {
    // Moves the clock off zero, so a fresh time stamp differs from one left at zero.
    engine.run_frames(10);
    health.apply_damage(10.0f, by_player());
    EXPECT_FLOAT_EQ(ai.attackedTime, now());
    EXPECT_FALSE(ai.damaged) << "hit points were not yet below 0.65 of the start";
    EXPECT_FALSE(ai.target);
    EXPECT_FLOAT_EQ(health.hit_points, 90.0f);
}

// One row of the reaction table. setup runs after the common preparation and just before the hit,
// so it can override factions and flags; turns says whether the soldier should take the attacker
// as its target.
struct ReactionCase {
    std::string name;
    std::function<void(AI& self, AI& other)> setup;
    bool attacker_is_player;
    bool explosion;
    bool turns;
};
void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

class SoldierReaction : public SoldierHealth, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(SoldierReaction, BadlyHurtSoldierTurnsOnItsAttackerOnce) {
    const ReactionCase& c = GetParam();
    AI& other = make_soldier("Other", {5, 0, 0});
    other.factionNum = 1;
    // Differs from the 0.5 expected for the player, so the check on targetEyeHeight shows whose
    // eye height was taken.
    other.eyeHeight = 0.55f;
    ai.factionNum = 2;
    health.hit_points = 60.0f;  // below 65 of 100
    c.setup(ai, other);
    // The AlreadyDamaged case sets the flag beforehand; it must then stay set although the soldier
    // does not turn.
    const bool was_damaged = ai.damaged;
    Object* attacker = c.attacker_is_player ? &player : &other.object();
    health.apply_damage(5.0f, DamageInfo{attacker, nullptr, {}, c.explosion});
    EXPECT_EQ(ai.damaged, c.turns || was_damaged);
    if (!c.turns) {
        EXPECT_FALSE(ai.target);
        EXPECT_FALSE(ai.playerAttacked);
        return;
    }
    if (c.attacker_is_player) {
        EXPECT_EQ(ai.target.get(), &player);
        EXPECT_FALSE(ai.TargetAIComponent);
        EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.5f);
        EXPECT_TRUE(ai.playerAttacked);
    } else {
        EXPECT_EQ(ai.target.get(), &other.object());
        EXPECT_EQ(ai.TargetAIComponent.get(), &other);
        EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.55f);
        EXPECT_FALSE(ai.playerAttacked);
    }
    // Once per soldier: a later attacker does not take the target over.
    Object* later = c.attacker_is_player ? &other.object() : &player;
    // This attacker would qualify on its own in the table's plain cases, but damaged is already
    // set, so the first target stays.
    health.apply_damage(5.0f, DamageInfo{later, nullptr, {}, false});
    EXPECT_EQ(ai.target.get(), attacker);
}

const auto kNoSetup = [](AI&, AI&) {};

// The three flags in each row are, in order: attacker is the player, explosion, soldier turns.
INSTANTIATE_TEST_SUITE_P(
    Contract, SoldierReaction,
    ::testing::Values(ReactionCase{"PlayerHit", kNoSetup, true, false, true},
                      ReactionCase{"SoldierOfOtherFaction", kNoSetup, false, false, true},
                      ReactionCase{"SoldierOfSameFaction", [](AI&, AI& o) { o.factionNum = 2; }, false, false, false},
                      ReactionCase{"IgnoresFriendlyFire", [](AI& s, AI&) { s.ignoreFriendlyFire = true; }, true, false, false},
                      ReactionCase{"FriendlyFireFlagOnlyConcernsThePlayer",
                                   [](AI& s, AI&) { s.ignoreFriendlyFire = true; }, false, false, true},
                      ReactionCase{"HunterKeepsItsCourse", [](AI& s, AI&) { s.huntPlayer = true; }, true, false, false},
                      ReactionCase{"ExplosionDoesNotTurn", kNoSetup, true, true, false},
                      ReactionCase{"AlreadyDamaged", [](AI& s, AI&) { s.damaged = true; }, true, false, false}),
    CaseName{});

TEST_F(SoldierHealth, UnknownAttackerAndFullHealthDoNotTurn) {
    health.hit_points = 60.0f;
    // No DamageInfo, so no attacker to turn on, although 60 is already below the limit of 65. The
    // time of the hit is still stamped.
    health.apply_damage(5.0f);
    EXPECT_FALSE(ai.damaged);
    EXPECT_FLOAT_EQ(ai.attackedTime, now());
}

TEST_F(SoldierHealth, PlayerHitsOnTheHeadAreCountedAsHeadShots) {
    AI& other = make_soldier("Other", {5, 0, 0});
    other.factionNum = 2;
    health.apply_damage(1.0f, by_player(head()));
    health.apply_damage(1.0f, by_player(ai.get_component<BoxCollider>()));
    // Of the three hits only the first counts: the second strikes the body box and the third comes
    // from another soldier. At 1 point each, the soldier survives them all.
    health.apply_damage(1.0f, DamageInfo{&other.object(), head(), {}, false});
    EXPECT_EQ(GameManager::head_shot_count, 1);
    // With the name changed, only the tag can make the next hit count.
    ai.object().find_child("Head")->set_name("Helmet");
    ai.object().find_child("Helmet")->set_tag("Head");
    health.apply_damage(1.0f, by_player(ai.object().find_child("Helmet")->get_component<Collider>()));
    EXPECT_EQ(GameManager::head_shot_count, 2) << "a part tagged Head counts too";
}

TEST_F(SoldierHealth, PlayerBehindTheSoldierDealsBackstabDamage) {
    // Set by hand, with no frame run before the hit, so the soldier's own update cannot change it
    // in between.
    ai.playerIsBehind = true;
    health.apply_damage(10.0f, by_player());
    // The multiplier is read from the component, so the test holds for whatever value it has; a
    // multiplier of 2 would leave 80 points.
    EXPECT_FLOAT_EQ(health.hit_points, 100.0f - 10.0f * health.backstab_multiplier);
}

TEST_F(SoldierHealth, DeathStopsTheSoldierDropsTheBodyAndReportsOnceAfterTheFall) {
    // The walk and the turning routine give the death something to stop; without them the later
    // checks on agent and routine would prove little.
    ASSERT_TRUE(ai.agent->set_destination({0, 0, -8}));
    const RoutineHandle turn = ai.start_routine("RotateTowards", ai.RotateTowards({5, 0, 5}, 1.0f, 60.0f, false));
    engine.run_frames(5);
    ASSERT_TRUE(turn.running());
    EXPECT_EQ(ai.object().tag(), "Flesh");
    const int killed = GameManager::soldier_killed;

    health.apply_damage(150.0f, by_player());
    EXPECT_TRUE(health.dead());
    EXPECT_FALSE(directory.is_registered(ai));
    EXPECT_TRUE(ai.agent->is_stopped());
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(turn.running()) << "the behaviour's routines end";
    EXPECT_EQ(ai.object().get_component_in_children<EnemyDeathSystem>()->times_played(), 1);
    EXPECT_EQ(waves.TotalEnemiesSpawned, 3) << "reported at the end of the fall, not at once";

    // Taken before any frame runs after the fatal hit, while the body is still upright.
    const Vec3 head_before = ai.object().find_child("Head")->transform().position();
    engine.run_frames(120);
    // Hit half way through the 240 frames: it must not replay the death sound or lower the wave
    // count a second time.
    health.apply_damage(50.0f, by_player());  // a corpse takes no more
    engine.run_frames(120);
    EXPECT_TRUE(health.death_reported());
    EXPECT_EQ(waves.TotalEnemiesSpawned, 2);
    EXPECT_EQ(GameManager::soldier_killed, killed + 1);
    EXPECT_EQ(ai.object().get_component_in_children<EnemyDeathSystem>()->times_played(), 1);

    const Vec3 head_after = ai.object().find_child("Head")->transform().position();
    // The head starts about 1.7 above the ground, so a drop of more than 0.7 cannot come from the
    // body merely settling.
    EXPECT_LT(head_after.y, head_before.y - 0.7f) << "the body fell";
    EXPECT_GT(angle(kUp, ai.transform().up()), 45.0f) << "the body toppled";
    EXPECT_GT(ai.transform().position().y, -0.5f) << "and lies on the ground";
}

TEST_F(SoldierHealth, DeathWhilePausedIsStillReported) {
    // Scaled time stands still at 0, so the report at the end of the fall must not wait on it;
    // otherwise the wave count would stay at 3.
    engine.time().set_time_scale(0.0f);
    health.apply_damage(150.0f);
    engine.run_frames(120);
    EXPECT_EQ(waves.TotalEnemiesSpawned, 2);
}

}  // namespace
}  // namespace rl
