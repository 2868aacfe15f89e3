// The air strike as it plays: the jet crosses the target, its bombs burst on the soldiers in
// reach and throw their bodies, and every one of them counts as a kill of the wave.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/mission/enemy_wave_system.h"
#include "game/mission/explosion_effect.h"
#include "game/mission/game_manager.h"
#include "game/mission/jet_bomb_run.h"
#include "game/mission/store_item_controller.h"
#include "game/state/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/character_health.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"

#include "tests/game/mission/mission_test.h"

namespace rl::test {
namespace {

constexpr int kSecond = 60;  // frames

class AirStrike : public MissionTest {
protected:
    /// Level 2 of the small mission, with the item controller and its jet: a wave of three
    /// soldiers stands 15 to 50 units from the player.
    void play_with_air_strikes(int count, const std::string& extra_objects = "") {
        if (TypeRegistry::find("MeshRenderer") == nullptr) GTEST_SKIP() << "the render components are not built in";
        prefs().set_int(keys::kAirStrikeCount, count);
        finish_tutorials(true, true);
        load_mission(2, mission_variant({{RIDGELINE_SOURCE_ROOT "/tests/fixtures/soldier.prefab.json", bodied_soldier()},
                                         {R"({ "name": "Canvas",)",
                                          extra_objects + R"({ "name": "StoreItems", "tag": "store_item_controller", "components": [
                                               { "type": "store_item_controller", "jet": { "prefab": "jet" } } ] },
                                             { "name": "Canvas",)"}}));
        start_playing();
    }
    /// The small soldier with a body that can fall, as the mission's soldiers have.
    std::string bodied_soldier() const {
        const std::filesystem::path file = temp / "bodied_soldier.prefab.json";
        std::ofstream(file) << R"({ "object": { "name": "Soldier", "tag": "Flesh", "layer": 10, "components": [
            { "type": "AI" }, { "type": "CharacterHealth", "hit_points": 100.0 },
            { "type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0] } ] } })";
        return file.string();
    }
    store_item_controller& items() { return *object("StoreItems").get_component<store_item_controller>(); }
    std::vector<ExplosionEffect*> explosions() { return engine().find_objects_of_type<ExplosionEffect>(); }
    JetBombRun* bomb_run() {
        const auto jets = engine().find_objects_of_type<JetBombRun>();
        return jets.empty() ? nullptr : jets.front();
    }
    /// A static box centred at `centre`, turned as `turn`.
    Object& box(const std::string& name, Vec3 centre, Vec3 size, Quat turn = identity_rotation()) {
        Object& o = engine().scenes().active_scene().create_object(name);
        o.set_active(false);  // the physics world takes the shape when the collider is enabled
        o.transform().set_position(centre);
        o.transform().set_rotation(turn);
        o.add_component<BoxCollider>().size = size;
        o.set_active(true);
        return o;
    }
    /// Frames until the jet's bombs have all fallen; false when they never do.
    bool until_dropped() {
        for (int frame = 0; frame < 10 * kSecond; ++frame) {
            frames(1);
            if (const JetBombRun* run = bomb_run(); run != nullptr && run->dropped()) return true;
        }
        return false;
    }
};

TEST_F(AirStrike, BombsKillTheWaveInReachThrowTheBodiesAndCountEachKill) {
    play_with_air_strikes(1);
    const std::vector<Object*> wave = current_wave();
    ASSERT_EQ(wave.size(), 3u);
    items().bombard_enemies();

    int seen_explosions = 0;
    bool thrown_up = false;
    for (int frame = 0; frame < 10 * kSecond && !(bomb_run() && bomb_run()->dropped()); ++frame) {
        frames(1);
        seen_explosions = std::max(seen_explosions, static_cast<int>(explosions().size()));
        for (const Object* soldier : wave) {
            const RigidBody* body = soldier->get_component<RigidBody>();
            if (body != nullptr && !body->is_kinematic && body->velocity().y > 2.0f) thrown_up = true;
        }
    }
    ASSERT_TRUE(bomb_run() != nullptr && bomb_run()->dropped());
    EXPECT_EQ(seen_explosions, 3) << "one blast for each soldier";
    EXPECT_TRUE(thrown_up) << "the blasts throw the bodies upwards";
    for (const Object* soldier : wave) EXPECT_TRUE(soldier->get_component<CharacterHealth>()->dead()) << soldier->path();
    EXPECT_EQ(GameManager::head_shot_count, 0);

    // The deaths reach the wave system as any kill does: counted, and the next wave comes.
    frames(3 * kSecond);
    EXPECT_EQ(GameManager::soldier_killed, 3);
    EXPECT_EQ(waves().WaveSpawned, 2);

    // The blast draws a glowing fireball that fades within a second; the smoke has gone later.
    frames(3 * kSecond);
    EXPECT_TRUE(explosions().empty());
}

TEST_F(AirStrike, WithNobodyInReachTheBombsFallInViewAheadAndKillNobody) {
    // The player looks back over his shoulder, away from the way the jet flies in.
    play_with_air_strikes(1, R"({ "name": "View", "tag": "MainCamera", "position": [900, 1.6, 900], "rotation": [0, 200, 0] },)");
    object("Player").transform().set_position(Vec3(900.0f, 0.0f, 900.0f));
    items().bombard_enemies();
    ASSERT_TRUE(until_dropped());
    const std::vector<ExplosionEffect*> blasts = explosions();
    ASSERT_FALSE(blasts.empty());
    const Transform& view = engine().find_with_tag("MainCamera")->transform();
    const Vec3 looking = normalized(Vec3(view.forward().x, 0.0f, view.forward().z));
    for (const ExplosionEffect* blast : blasts) {
        const Vec3 at = blast->transform().position();
        EXPECT_GT(std::hypot(at.x - 900.0f, at.z - 900.0f), 20.0f) << "a spare bomb falls clear of the player";
        // The jet flies its own way; the blasts are where the player looks, or he never sees them.
        const Vec3 towards = normalized(Vec3(at.x - view.position().x, 0.0f, at.z - view.position().z));
        EXPECT_LT(angle(looking, towards), 25.0f)
            << "a spare bomb falls in front of the view";
    }
    for (const Object* soldier : current_wave()) EXPECT_FALSE(soldier->get_component<CharacterHealth>()->dead());
    EXPECT_EQ(GameManager::soldier_killed, 0);
}

TEST_F(AirStrike, SpareBombsFallOnOpenGroundNotOnARoof) {
    play_with_air_strikes(1, R"({ "name": "View", "tag": "MainCamera", "position": [900, 1.6, 900], "rotation": [0, 200, 0] },)");
    const Vec3 player(900.0f, 0.0f, 900.0f);
    object("Player").transform().set_position(player);
    box("Ground", player - Vec3(0.0f, 0.5f, 0.0f), Vec3(400.0f, 1.0f, 400.0f));
    items().bombard_enemies();
    frames(1);
    ASSERT_NE(bomb_run(), nullptr);
    // A house over the whole patch where the first spare bomb is aimed, its roof 7 units up.
    const Transform& view = engine().find_with_tag("MainCamera")->transform();
    const Vec3 ahead = normalized(Vec3(view.forward().x, 0.0f, view.forward().z));
    const Vec3 house = player + ahead * bomb_run()->spare_distance;
    const Vec3 half_size(8.0f, 3.5f, 7.0f);
    box("House", house + Vec3(0.0f, half_size.y, 0.0f), 2.0f * half_size, view.rotation());

    ASSERT_TRUE(until_dropped());
    const std::vector<ExplosionEffect*> blasts = explosions();
    EXPECT_EQ(blasts.size(), static_cast<std::size_t>(bomb_run()->fewest_bombs));
    for (const ExplosionEffect* blast : blasts) {
        const Vec3 at = blast->transform().position();
        EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "a spare bomb bursts on the ground, not on the roof";
        const Vec3 in_house = glm::inverse(view.rotation()) * (at - house);
        EXPECT_TRUE(std::abs(in_house.x) > half_size.x || std::abs(in_house.z) > half_size.z)
            << "a spare bomb bursts beside the house, not inside it: " << in_house.x << ", " << in_house.z;
        EXPECT_GT(std::hypot(at.x - player.x, at.z - player.z), 20.0f) << "and still clear of the player";
    }
}

TEST_F(AirStrike, AnExplosionGlowsThenFadesAndTakesItselfAway) {
    play_with_air_strikes(1);
    object("Player").transform().set_position(Vec3(900.0f, 0.0f, 900.0f));
    items().bombard_enemies();
    ASSERT_TRUE(until_dropped());
    ExplosionEffect* blast = explosions().front();
    const Ref<Object> blast_object = &blast->object();
    MeshRenderer* fireball = blast_object->find_child("Fireball")->get_component<MeshRenderer>();
    EXPECT_FALSE(fireball->lit) << "the fireball glows whatever the light";
    frames(kSecond / 10);
    const float early = fireball->transform().local_scale().x;
    frames(kSecond / 5);
    EXPECT_GT(fireball->transform().local_scale().x, early) << "the fireball swells";
    frames(kSecond);
    EXPECT_FALSE(fireball->enabled()) << "and is gone within a second";
    frames(4 * kSecond);
    EXPECT_FALSE(blast_object) << "the smoke clears and the blast removes itself";
}

TEST_F(AirStrike, ABlastLooksItsFirstMomentInTheFrameItGoesOff) {
    // A bomb goes off in the middle of a frame; drawn as its template is, it would show a small
    // ball and thick smoke at once before its fireball swells.
    play_with_air_strikes(1);
    items().bombard_enemies();
    frames(1);
    ASSERT_NE(bomb_run(), nullptr);
    Object& blast = engine().instantiate(*bomb_run()->explosion, Vec3(0.0f, 0.0f, 30.0f), identity_rotation());
    const ExplosionEffect& effect = *blast.get_component<ExplosionEffect>();
    for (const MeshRenderer* part : blast.get_components_in_children<MeshRenderer>()) {
        if (part->object().name() == "Fireball") {
            EXPECT_NEAR(part->transform().local_scale().x, 0.25f * effect.fireball_size, 1e-3f) << "the fireball starts small";
        } else {
            EXPECT_EQ(part->color.w, 0.0f) << part->object().name() << ": no smoke before the flash";
        }
    }
}

struct BangCase {
    const char* name;
    std::string listener;  ///< an object tagged "MainCamera", or none
    const char* clip;      ///< the bang's clip
};

void PrintTo(const BangCase& c, std::ostream* os) { *os << c.name; }

class AirStrikeSound : public AirStrike, public ::testing::WithParamInterface<BangCase> {};

TEST_P(AirStrikeSound, TheJetRoarsAsItComesAndEachBlastBangsNearOrFar) {
    play_with_air_strikes(1, GetParam().listener);
    items().bombard_enemies();
    frames(1);
    AudioSource* roar = engine().find_objects_of_type<JetBombRun>().front()->object().find_child("Body")->get_component<AudioSource>();
    ASSERT_NE(roar, nullptr);
    EXPECT_TRUE(roar->is_playing());
    ASSERT_TRUE(roar->clip());
    EXPECT_EQ(roar->clip()->name(), "jet");

    for (int frame = 0; frame < 10 * kSecond && explosions().empty(); ++frame) frames(1);
    ASSERT_FALSE(explosions().empty());
    frames(1);  // the blast goes off with its first frame
    const std::vector<SoundSource::OneShot> bangs = explosions().front()->get_component<AudioSource>()->one_shots();
    ASSERT_EQ(bangs.size(), 1u);
    EXPECT_EQ(bangs.front().clip->name(), GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirStrikeSound,
    ::testing::Values(BangCase{"NearTheListener", "", "explosion"},
                      BangCase{"FarFromTheListener", R"({ "name": "Listener", "tag": "MainCamera", "position": [0, 0, 600] },)",
                               "explosion_far"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl::test
