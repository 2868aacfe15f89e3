// The player's weapons: shots from the camera through the crosshair, clip and reload, the ready
// time after a switch, the stored weapon position "MyWeapon", and the rifle in hand keeping its
// place on the screen whatever the player's field of view.
#include <cmath>
#include <optional>

#include "platform/kit/character_health.h"
#include "platform/kit/npc_behaviour.h"
#include "tests/kit/player_rig_test.h"

namespace rl::test {
namespace {

/// A soldier that counts the head shots it takes.
class HeadCounter : public NpcBehaviour {
public:
    int head_shots = 0;
    void head_shot_taken() override { ++head_shots; }
    static void reflect(Reflect<HeadCounter>& r) { reflect_base(r); }
};

class PlayerWeaponTest : public PlayerRig {
protected:
    /// A target with hit points standing in front of the camera (which looks along +Z).
    CharacterHealth& target(float z) {
        Object& o = box("Target", {0.0f, 1.6f, z}, {1.0f, 2.0f, 1.0f});
        return o.add_component<CharacterHealth>();
    }
    /// Waits past the fire rate, then fires the current weapon.
    bool fire_when_due() {
        // The wait is read from the weapon in hand, with 0.05 s to spare, so a refused shot
        // afterwards has a cause other than the fire rate.
        run(rack->current_weapon()->fire_rate + 0.05f);
        return rack->current_weapon()->fire();
    }
};

TEST_F(PlayerWeaponTest, ShotHitsTheTargetInFrontButNotThroughAWall) {
    build();
    CharacterHealth& health = target(10.0f);
    run(0.5f);
    WeaponUnit& rifle = weapon(0);
    ASSERT_TRUE(rifle.fire());
    EXPECT_FLOAT_EQ(health.hit_points, 100.0f - rifle.damage);
    EXPECT_FLOAT_EQ(rifle.last_shot_time, now());
    EXPECT_GT(look->pitch_recoil, 0.0f);

    // The wall stands at 5, between the camera and the target at 10. The shot is still fired, so
    // fire() returns true, but the hit points stay where the first shot left them.
    box("Wall", {0.0f, 1.6f, 5.0f}, {4.0f, 4.0f, 0.5f});
    ASSERT_TRUE(fire_when_due());
    EXPECT_FLOAT_EQ(health.hit_points, 100.0f - rifle.damage);
}

TEST_F(PlayerWeaponTest, ADeadPlayerFiresNoMore) {
    build();
    CharacterHealth& health = target(10.0f);
    run(0.5f);
    vitals->apply_damage(1e6f);
    ASSERT_TRUE(vitals->dead());
    // The wait inside the helper rules out the fire rate, so the refusal comes from the player's
    // death.
    EXPECT_FALSE(fire_when_due());
    EXPECT_FLOAT_EQ(health.hit_points, 100.0f);
}

TEST_F(PlayerWeaponTest, ShotAtAChildColliderDamagesItsParentAndTellsWhichColliderWasHit) {
    build();
    struct Case {
        const char* part;
        int head_shots;
    };
    // Both rows cost the soldier the same hit points. They differ in the name of the struck child
    // alone, and "Head" is the one that brings head_shot_taken().
    for (const Case c : {Case{"Head", 1}, Case{"Chest", 0}}) {
        SCOPED_TRACE(c.part);
        Object& soldier = scene().create_object("Soldier");
        HeadCounter& brain = soldier.add_component<HeadCounter>();
        brain.factionNum = 2;
        CharacterHealth& health = soldier.add_component<CharacterHealth>();
        // The collider is on the child while the health and the behaviour are on the parent, so
        // the shot has to find its way up from what it struck.
        box(c.part, {0.0f, 1.6f, 8.0f}, {0.4f, 0.4f, 0.4f}).set_parent(&soldier);
        // The same rifle fires in both rows, so this wait must also outlast its fire rate after
        // the first row's shot.
        run(1.5f);
        ASSERT_TRUE(weapon(0).fire());
        EXPECT_FLOAT_EQ(health.hit_points, 100.0f - weapon(0).damage);
        EXPECT_EQ(brain.head_shots, c.head_shots);
        EXPECT_FLOAT_EQ(brain.attackedTime, now());
        engine().destroy(soldier);
        frames(1);
    }
}

TEST_F(PlayerWeaponTest, ClipEmptiesThenReloadRefillsIt) {
    build();
    // Set before the first frame runs; the clip is then found filled with 2 rounds, and the 3
    // spare ones are untouched.
    weapon(0).clip_size = 2;
    weapon(0).spare_ammo = 3;
    run(0.5f);
    WeaponUnit& rifle = weapon(0);
    EXPECT_EQ(rifle.ammo, 2);
    ASSERT_TRUE(rifle.fire());
    EXPECT_FALSE(rifle.fire()) << "the fire rate holds the second shot";
    ASSERT_TRUE(fire_when_due());
    EXPECT_EQ(rifle.ammo, 0);
    EXPECT_TRUE(rifle.reloading);
    // The reload began by itself with the last round. The helper's wait falls within it, so the
    // shot is refused although the fire rate has passed.
    EXPECT_FALSE(fire_when_due());
    run(rifle.reload_time);
    EXPECT_FALSE(rifle.reloading);
    EXPECT_EQ(rifle.ammo, 2);
    // The refill took 2 of the 3 spare rounds.
    EXPECT_EQ(rifle.spare_ammo, 1);
    ASSERT_TRUE(fire_when_due());
    // One round is left in the clip here, so a reload by hand has room for one more: 1 + 1 makes
    // 2, and the spare rounds go from 1 to 0.
    controls->reload_pressed = true;
    run(rifle.reload_time + 0.1f);
    EXPECT_EQ(rifle.ammo, 2);  // the last spare round
    EXPECT_EQ(rifle.spare_ammo, 0);
}

TEST_F(PlayerWeaponTest, TheRifleInHandKicksBackAtAShotAndIsLoweredWhileReloading) {
    build();
    // With a single round the shot also starts the reload, so one shot shows both the kick and the
    // lowering.
    weapon(0).clip_size = 1;
    run(0.5f);
    const Vec3 rest = gun->transform().local_position();
    ASSERT_TRUE(weapon(0).fire());
    frames(1);
    EXPECT_LT(gun->transform().local_position().z, rest.z - 0.02f) << "kicked back at the shot";
    ASSERT_TRUE(weapon(0).reloading) << "the one round is gone";
    // Halfway through the reload the rifle must hang lower by more than half of reload_dip. The
    // second half, with 0.1 s to spare, has to bring it back to rest.
    run(weapon(0).reload_time / 2.0f);
    EXPECT_LT(gun->transform().local_position().y, rest.y - 0.5f * sway->reload_dip) << "lowered to reload";
    run(weapon(0).reload_time / 2.0f + 0.1f);
    ASSERT_FALSE(weapon(0).reloading);
    const Vec3 back = gun->transform().local_position();
    EXPECT_NEAR(glm::distance(back, rest), 0.0f, 1e-3f) << "held as before once loaded";
}

TEST_F(PlayerWeaponTest, FireControlFiresAndAWeaponIsNotReadyRightAfterASwitch) {
    build(2);
    weapon(0).ready_time = weapon(1).ready_time = 0.5f;
    frames(1);
    controls->fire_pressed = true;
    frames(1);
    // A time below zero stands for a weapon that has not fired yet.
    EXPECT_LT(weapon(0).last_shot_time, 0.0f) << "not ready yet";
    run(0.5f);
    // The control is pressed anew. As the shot's time equals the present frame, it comes from this
    // press and not from the early one being kept until the weapon was ready.
    controls->fire_pressed = true;
    frames(1);
    EXPECT_FLOAT_EQ(weapon(0).last_shot_time, now());
    controls->next_weapon_pressed = true;
    frames(1);
    EXPECT_FLOAT_EQ(rack->switch_time, now());
    EXPECT_FALSE(weapon(1).is_ready());
    EXPECT_FALSE(weapon(1).fire());
    // The ready time of 0.5 s counts from the switch, so 0.55 s is just past it.
    run(0.55f);
    EXPECT_TRUE(weapon(1).fire());
}

TEST_F(PlayerWeaponTest, RackStartsWithTheStoredWeaponAndStoresEachSwitch) {
    prefs().set_int("MyWeapon", 1);
    build(4);
    // With weapon 2 not owned, next goes from 1 to 3 and then round the end to 0; previous goes
    // from 0 back round to 3. Each step must also reach the stored "MyWeapon".
    weapon(2).owned = false;
    frames(1);
    EXPECT_EQ(rack->current_weapon(), &weapon(1));
    EXPECT_TRUE(weapon(1).object().active_self());
    EXPECT_FALSE(weapon(0).object().active_self());
    rack->next_weapon();
    EXPECT_EQ(rack->current_weapon(), &weapon(3)) << "weapons not owned are skipped";
    EXPECT_EQ(prefs().get_int("MyWeapon", -1), 3);
    rack->next_weapon();
    EXPECT_EQ(prefs().get_int("MyWeapon", -1), 0);
    controls->previous_weapon_pressed = true;
    frames(1);
    EXPECT_EQ(rack->current_weapon(), &weapon(3));
    EXPECT_EQ(prefs().get_int("MyWeapon", -1), 3);
}

TEST_F(PlayerWeaponTest, ASwitchWhileZoomedBringsTheNextWeaponUpUnzoomed) {
    build(2);
    frames(1);
    scope->zoom_in();
    scope->zoom_in();
    frames(1);
    ASSERT_TRUE(scope->zoomed());
    controls->next_weapon_pressed = true;
    frames(1);
    EXPECT_EQ(rack->current_weapon(), &weapon(1));
    EXPECT_FALSE(scope->zoomed()) << "no scope view left over from the rifle put away";
    // The dial is a second way into the zoom, so it gets its own switch. No frame runs between the
    // switch and the check: previous_weapon() itself has to end the zoom.
    scope->fov_radial_slider_value(50.0f);
    rack->previous_weapon();
    EXPECT_FALSE(scope->zoomed()) << "the dial's zoom too";
}

TEST_F(PlayerWeaponTest, RackSeedsTheStoredWeaponWithTheFirst) {
    build(2);
    frames(1);
    EXPECT_TRUE(prefs().has_key("MyWeapon"));
    // The fallback of -1 tells a missing key from a stored 0, which is the value expected here.
    EXPECT_EQ(prefs().get_int("MyWeapon", -1), 0);
    EXPECT_EQ(rack->current_weapon(), &weapon(0));
    EXPECT_EQ(vitals->current_weapon(), &weapon(0));
}

struct ViewCase {
    const char* name;
    std::optional<float> field_of_view;  ///< the player's option; none: the scene's 60
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class RifleOnScreen : public PlayerRig, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RifleOnScreen, StaysWhereTheScenesViewShowsIt) {
    // The option is stored before build(), so the view is set up with it from the start.
    if (GetParam().field_of_view) prefs().set_float("opt_field_of_view", *GetParam().field_of_view);
    build(1);
    // The rifle's and the muzzle's offsets add up to the numbers expected below: 0.3 + 0.05 = 0.35
    // across, -0.25 + 0.02 = -0.23 up and 0.5 + 0.6 = 1.1 ahead.
    gun->transform().set_local_position({0.3f, -0.25f, 0.5f});
    Object& muzzle = scene().create_object("Muzzle", &weapon(0).object());
    muzzle.transform().set_local_position({0.05f, 0.02f, 0.6f});
    frames(2);
    const Vec3 seen = camera->transform().inverse_transform_point(muzzle.transform().position());
    const float half_tan = std::tan(glm::radians(scope->base_fov) * 0.5f);
    // Half of the scene's 60 degrees. A point's place on the screen is its offset over depth times
    // this tangent, so a wider view needs a larger offset: at 90 degrees the tangent grows from
    // 0.577 to 1, and 0.35 across must become about 0.606 for the muzzle to show in the same
    // place.
    const float scene_half_tan = std::tan(glm::radians(30.0f));
    // Where the muzzle shows across the screen, as a share of the half-width (before the aspect).
    EXPECT_NEAR(seen.x / (seen.z * half_tan), 0.35f / (1.1f * scene_half_tan), 1e-4f);
    EXPECT_NEAR(seen.y / (seen.z * half_tan), -0.23f / (1.1f * scene_half_tan), 1e-4f);
    EXPECT_NEAR(seen.z, 1.1f, 1e-4f) << "as far ahead of the eye as ever";
}

INSTANTIATE_TEST_SUITE_P(Views, RifleOnScreen,
                         ::testing::Values(ViewCase{"ScenesOwn", std::nullopt}, ViewCase{"Wider", 90.0f},
                                           ViewCase{"Widest", 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::test
