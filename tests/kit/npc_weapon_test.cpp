// A soldier's weapon: shots that hit the player in the open and not through a wall, scatter,
// fire rate, bursts and reloading.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/kit/npc_behaviour.h"
#include "platform/kit/npc_weapon.h"
#include "platform/kit/player_vitals.h"
#include "platform/physics/collider.h"
#include "tests/kit/npc_test_support.h"

namespace rl {
namespace {

using test::hidden;
using test::SilentAudio;

// Fires a soldier's weapon directly, without waiting for its behaviour to see a target, and reads
// the outcome from the returned shot, the weapon's counters and the player's hit points.
// Construction order matters: the SilentAudio base runs before the engine member is made, the
// player exists before make_soldier() takes its address, and the weapon is looked up last among
// the soldier's children. Tests aim with aim_at_player(), fire, and let time pass with seconds().
class NpcWeaponTest : public ::testing::Test, private SilentAudio {
protected:
    Engine engine;
    Scene& scene = engine.scenes().active_scene();
    Object& player = make_player({0, 0, 10});
    NpcBehaviour& npc = make_soldier();
    NpcWeapon& weapon = *npc.object().get_component_in_children<NpcWeapon>();

    Object& make_player(Vec3 at) {
        Object& o = hidden(scene, "Player");
        o.set_layer(8);  // the player's own layer, outside the soldiers' sight mask
        o.transform().set_position(at);
        auto& body = o.add_component<BoxCollider>();  // any collider on the player takes the shots
        body.size = {0.8f, 2.0f, 0.8f};
        // The box spans heights 0 to 2 above the player's feet, so the aim point 1 unit up is its
        // middle.
        body.center = {0, 1, 0};
        o.add_component<PlayerVitals>();
        o.set_active(true);
        return o;
    }

    NpcBehaviour& make_soldier() {
        Object& o = hidden(scene, "Soldier");
        o.set_layer(10);
        auto& body = o.add_component<CapsuleCollider>();
        body.height = 1.8f;
        body.radius = 0.4f;
        body.center = {0, 0.9f, 0};
        auto& behaviour = o.add_component<NpcBehaviour>();
        behaviour.playerObj = &player;
        behaviour.eyeHeight = 0.4f;
        Object& gun = scene.create_object("Gun", &o);
        // With eyeHeight 0.4 added, shots start at height 1.6 and 0.2 ahead of the soldier's axis.
        // That is still inside its own capsule, which has radius 0.4 and reaches 1.8, so a shot
        // has to ignore the shooter's body to get out.
        gun.transform().set_local_position({0, 1.2f, 0.2f});
        gun.add_component<NpcWeapon>();
        o.set_active(true);
        return behaviour;
    }

    // Shots go towards this stored position, so it is set by hand; with the player at (0, 0, 10)
    // it is (0, 1, 10).
    void aim_at_player() { npc.lastVisibleTargetPosition = player.transform().position() + Vec3(0, 1, 0); }

    // The wall stands on height 0 and reaches 3. At z = 5 it fills 4.75 to 5.25, where the line
    // from muzzle to player passes at about 1.3.
    void add_wall(float z) {
        Object& wall = hidden(scene, "Wall");
        wall.transform().set_position({0, 1.5f, z});
        auto& box = wall.add_component<BoxCollider>();
        box.size = {6, 3, 0.5f};
        wall.set_active(true);
    }

    float seconds(float s) {
        // Adding a half makes the cast round to the nearest frame: 0.4 s gives 24 frames and 0.2 s
        // gives 12. The return value is the requested time, not a measured one.
        engine.run_frames(static_cast<int>(s * 60.0f + 0.5f));
        return s;
    }
    PlayerVitals& vitals() { return *player.get_component<PlayerVitals>(); }
};

TEST_F(NpcWeaponTest, ShotFromTheRaisedMuzzleHitsThePlayerInTheOpen) {
    engine.frame();
    const float before = vitals().hit_points;
    aim_at_player();
    const auto shot = weapon.fire_one_shot();
    ASSERT_TRUE(shot.has_value());
    EXPECT_LT(distance(shot->origin, weapon.transform().position() + kUp * npc.eyeHeight), 1e-4f);
    EXPECT_TRUE(shot->hit);
    EXPECT_EQ(shot->hit_object, &player) << "the soldier's own body does not stop its shot";
    EXPECT_TRUE(shot->damaged);
    EXPECT_FLOAT_EQ(vitals().hit_points, before - weapon.damage);
    EXPECT_EQ(weapon.shots_fired(), 1);
    EXPECT_FLOAT_EQ(weapon.last_shot_time, static_cast<float>(engine.time().time()));
}

TEST_F(NpcWeaponTest, WallStopsTheShot) {
    add_wall(5.0f);
    engine.frame();
    const float before = vitals().hit_points;
    aim_at_player();
    const auto shot = weapon.fire_one_shot();
    ASSERT_TRUE(shot.has_value());
    ASSERT_TRUE(shot->hit);
    EXPECT_EQ(shot->hit_object->name(), "Wall");
    EXPECT_FALSE(shot->damaged);
    EXPECT_FLOAT_EQ(vitals().hit_points, before);
}

TEST_F(NpcWeaponTest, ShotsScatterWithinTheInaccuracyCone) {
    weapon.inaccuracy = 5.0f;
    // A clip of 100 outlasts the 60 shots; an empty one would start a reload and the next call
    // would return no shot.
    weapon.bullets_per_clip = weapon.bullets_left = 100;
    engine.frame();
    aim_at_player();
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const auto shot = weapon.fire_one_shot();
        ASSERT_TRUE(shot.has_value());
        // The ideal line is taken from the shot's own origin, because the muzzle lies above the
        // weapon's transform.
        const Vec3 aim = normalized(npc.lastVisibleTargetPosition - shot->origin);
        const float off = angle(aim, shot->direction);
        // The extra 0.01 absorbs rounding at the edge of the cone.
        EXPECT_LE(off, 5.01f);
        widest = std::max(widest, off);
    }
    // Without this lower bound, a weapon that ignored its inaccuracy would pass too.
    EXPECT_GT(widest, 1.0f) << "shots do stray";
}

TEST_F(NpcWeaponTest, ShootingFlagClearsOnceTheFireRateHasPassed) {
    weapon.fire_rate = 0.5f;
    engine.frame();
    aim_at_player();
    // What the soldier's shooting routine does with a shot.
    weapon.fire_one_shot();
    weapon.shooting = true;
    weapon.done_shooting = false;
    // 0.4 s lies inside the 0.5 s interval and the later 0.2 s passes it. The two flags part here:
    // the pull is done while the weapon still counts as shooting.
    seconds(0.4f);
    EXPECT_TRUE(weapon.shooting);
    EXPECT_TRUE(weapon.done_shooting) << "a single-shot pull is complete";
    seconds(0.2f);
    EXPECT_FALSE(weapon.shooting);
}

TEST_F(NpcWeaponTest, BurstIsFinishedByTheWeapon) {
    weapon.burst_shots = 3;
    weapon.burst_interval = 0.1f;
    engine.frame();
    aim_at_player();
    weapon.fire_one_shot();
    weapon.shooting = true;
    weapon.done_shooting = false;
    // Shots two and three are due about 0.1 and 0.2 s after the first, so by 0.5 s a burst that
    // failed to stop at three would show up in the count.
    seconds(0.5f);
    EXPECT_EQ(weapon.shots_fired(), 3);
    EXPECT_TRUE(weapon.done_shooting);
}

TEST_F(NpcWeaponTest, EmptyClipReloadsAndDropsShotsMeanwhile) {
    weapon.bullets_per_clip = weapon.bullets_left = 2;
    weapon.reload_time = 1.0f;
    engine.frame();
    aim_at_player();
    EXPECT_TRUE(weapon.fire_one_shot().has_value());
    // The shot that empties the clip still goes out, and the reload begins within the same call.
    EXPECT_TRUE(weapon.fire_one_shot().has_value());
    EXPECT_TRUE(weapon.reloading);
    EXPECT_FALSE(weapon.fire_one_shot().has_value());
    // The refused shot is neither counted nor kept for later.
    EXPECT_EQ(weapon.shots_fired(), 2);
    seconds(0.9f);
    EXPECT_TRUE(weapon.reloading);
    // 0.9 s and 0.2 s make 1.1 s, just past the reload time, and the clip is full again.
    seconds(0.2f);
    EXPECT_FALSE(weapon.reloading);
    EXPECT_EQ(weapon.bullets_left, 2);
    EXPECT_TRUE(weapon.fire_one_shot().has_value());
}

}  // namespace
}  // namespace rl
