// The bullet camera on a real player rig: the kill of the level's last soldier slows time and
// takes the view along the shot, without the scope's lens or the rifle, then gives the view and
// the speed back; any other kill, a run that turned it off, or a key press skip it. The in-play
// panel hides for the ride and comes back as it was, unless another panel took the screen.
#include "game/mission/bullet_cam.h"
#include "game/mission/enemy_wave_system.h"
#include "game/mission/game_manager.h"
#include "game/mission/scope_overlay.h"
#include "platform/input/input_system.h"
#include "platform/kit/character_health.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/shot_effects.h"
#include "tests/kit/player_rig_test.h"
#include "tests/render/test_support.h"

namespace rl::test {
namespace {

class BulletCamTest : public PlayerRig {
protected:
    BulletCamTest() {
        GameManager::level_no = 1;
        build();
        camera->add_component<Camera>();
        hands = &weapon(0).object().add_component<MeshRenderer>();
        waves = &scene().create_object("WaveSystem").add_component<EnemyWaveSystem>();
        LEVELS level;
        level.NumOfWaves.push_back(Waves{2});
        waves->MyLevels = {LEVELS{}, level};
        waves->WaveSpawned = 1;
        Object& holder = scene().create_object("BulletCam");
        bullet = &scene().create_object("Bullet", &holder);
        cam = &holder.add_component<BulletCam>();
        cam->rack = rack;
        cam->wave_system = waves;
        cam->view = camera;
        cam->bullet = bullet;
        cam->view_model = gun;
    }
    ~BulletCamTest() override { GameManager::level_no = 1; }
    /// A soldier of the wave 20 units ahead, or off to the side.
    void soldier(float x) {
        Object& root = scene().create_object("Soldier");
        root.add_component<CharacterHealth>().hit_points = 10.0f;
        box("Body", {x, 1.6f, 20.0f}, {0.8f, 2.0f, 0.8f}).set_parent(&root);
        waves->EnemySpawned.emplace_back(&root);
    }
    void shoot() {
        weapon(0).fire();
        frames(1);
    }
    float speed() { return engine().time().time_scale(); }

    MeshRenderer* hands = nullptr;
    EnemyWaveSystem* waves = nullptr;
    Object* bullet = nullptr;
    BulletCam* cam = nullptr;
};

TEST_F(BulletCamTest, TheLastKillRidesTheBulletAndGivesTheViewBack) {
    soldier(0.0f);
    frames(2);
    const Vec3 eye = camera->transform().position();
    shoot();
    ASSERT_TRUE(cam->playing());
    EXPECT_FLOAT_EQ(speed(), cam->time_scale);
    EXPECT_FALSE(hands->enabled());
    frames(30);
    EXPECT_GT(camera->transform().position().z, eye.z + 2.0f) << "the view travels along the shot";
    EXPECT_TRUE(bullet->active_self());

    run(cam->flight_seconds + cam->hold_seconds);
    EXPECT_FALSE(cam->playing());
    EXPECT_FLOAT_EQ(speed(), 1.0f);
    EXPECT_TRUE(hands->enabled());
    EXPECT_FALSE(bullet->active_self());
    frames(1);
    EXPECT_NEAR(distance(camera->transform().position(), eye), 0.0f, 0.05f);
}

TEST_F(BulletCamTest, AScopedLastKillRidesWithoutTheLensOrTheRifle) {
    // The scope's view is laid out before the ride starts in the frame of the kill.
    Object& lens = scene().create_object("Lens");
    ScopeOverlay& overlay = scene().create_object("ScopeView").add_component<ScopeOverlay>();
    overlay.vignette = &lens.add_component<RawImage>();
    overlay.view_model = gun;
    soldier(0.0f);
    scope->zoom_in();
    frames(2);
    ASSERT_TRUE(lens.active_self());
    shoot();
    ASSERT_TRUE(cam->playing());
    EXPECT_FALSE(lens.active_self()) << "the ride's first frame shows no lens";
    EXPECT_FALSE(hands->enabled());
    frames(1);
    EXPECT_FALSE(lens.active_self());
    EXPECT_FALSE(hands->enabled()) << "nor the rifle once the scope has closed";
}

TEST_F(BulletCamTest, AKillWithSoldiersLeftPlaysNothing) {
    soldier(0.0f);
    soldier(6.0f);
    frames(2);
    shoot();
    EXPECT_FALSE(cam->playing());
    EXPECT_FLOAT_EQ(speed(), 1.0f);
}

TEST_F(BulletCamTest, ARunThatTurnedItOffPlaysNothing) {
    engine().provide(std::make_unique<BulletCamChoice>(BulletCamChoice{false}));
    soldier(0.0f);
    frames(2);
    shoot();
    EXPECT_FALSE(cam->playing());
}

TEST_F(BulletCamTest, AKeyPressSkipsIt) {
    soldier(0.0f);
    frames(2);
    shoot();
    ASSERT_TRUE(cam->playing());
    engine().system<InputSystem>().inject_key("space", true);
    frames(1);
    EXPECT_FALSE(cam->playing());
    EXPECT_FLOAT_EQ(speed(), 1.0f);
}

TEST_F(BulletCamTest, APauseDuringTheRideKeepsTheGameStopped) {
    soldier(0.0f);
    frames(2);
    shoot();
    engine().time().set_time_scale(0.0f);
    run(cam->flight_seconds + cam->hold_seconds + 0.1f);
    EXPECT_FALSE(cam->playing());
    EXPECT_FLOAT_EQ(speed(), 0.0f);
}

/// The in-play panel on a canvas beside a pause panel: its radar shown, its medic kit button not.
class BulletCamHud : public BulletCamTest {
protected:
    BulletCamHud() {
        Object& canvas = scene().create_object("Canvas");
        hud = &scene().create_object("InGamePanel", &canvas);
        radar = &scene().create_object("Radar", hud);
        medic_kit = &scene().create_object("MedicKitButton", hud);
        medic_kit->set_active(false);
        pause = &scene().create_object("PausePanel", &canvas);
        pause->set_active(false);
        cam->hud = hud;
        soldier(0.0f);
        frames(2);
    }
    void end_ride(bool skipped) {
        if (skipped) {
            engine().system<InputSystem>().inject_key("space", true);
            frames(1);
        } else {
            run(cam->flight_seconds + cam->hold_seconds + 0.1f);
        }
        ASSERT_FALSE(cam->playing());
    }
    Object* hud = nullptr;
    Object* radar = nullptr;
    Object* medic_kit = nullptr;
    Object* pause = nullptr;
};

class BulletCamHudEnd : public BulletCamHud, public ::testing::WithParamInterface<bool> {};

TEST_P(BulletCamHudEnd, TheRideHidesTheInPlayPanelAndShowsItAgainAsItWas) {
    shoot();
    ASSERT_TRUE(cam->playing());
    EXPECT_FALSE(hud->active_self());
    frames(10);
    EXPECT_FALSE(hud->active_self()) << "hidden all the ride long";
    end_ride(GetParam());
    EXPECT_TRUE(hud->active_self());
    EXPECT_TRUE(radar->active_self());
    EXPECT_FALSE(medic_kit->active_self()) << "what was hidden before stays hidden";
    EXPECT_FALSE(pause->active_self());
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletCamHudEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Skipped" : "PlayedOut"; });

TEST_F(BulletCamHud, APanelOpenedDuringTheRideKeepsTheScreen) {
    shoot();
    ASSERT_TRUE(cam->playing());
    hud->set_active(false);  // as the pause or the mission's end do
    pause->set_active(true);
    end_ride(true);
    EXPECT_FALSE(hud->active_self()) << "not laid over the panel that has the screen";
    EXPECT_TRUE(pause->active_self());
}

TEST_F(BulletCamHud, AnInPlayPanelHiddenBeforeTheRideStaysHidden) {
    hud->set_active(false);
    shoot();
    ASSERT_TRUE(cam->playing());
    end_ride(false);
    EXPECT_FALSE(hud->active_self());
}

/// The same, drawn: the ride follows a glowing tracer.
class BulletCamDrawn : public BulletCamTest {
protected:
    static constexpr int kWidth = 160, kHeight = 120;
    void SetUp() override {
        std::string why;
        if (!gl_.open(kWidth, kHeight, why)) GTEST_SKIP() << "No OpenGL 3.3 context can be had here: " << why;
        engine().system<RenderSystem>().attach(gl_.renderer.get(), {0, 0, kWidth, kHeight});
    }
    void TearDown() override { engine().system<RenderSystem>().attach(nullptr, {}); }
    /// Pixels of the tracer's warm glow (the test's sky is blue and grey).
    int glowing() {
        const Image frame = gl_.renderer->read_pixels({0, 0, kWidth, kHeight});
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba8 c = frame.at(x, y);
                count += c.r > 180 && c.r > c.b + 90 ? 1 : 0;
            }
        }
        return count;
    }
    OffscreenGl gl_;
};

TEST_F(BulletCamDrawn, TheViewFollowsATracerThatEndsWithTheRide) {
    soldier(0.0f);
    frames(2);
    shoot();
    ASSERT_TRUE(cam->playing());
    frames(20);  // well past the shot's own short tracer and flash
    EXPECT_GT(glowing(), 20) << "the tracer ahead of the view";
    // A streak whose tail reached back past the camera would sweep a wide band across the view.
    EXPECT_LT(glowing(), kWidth * kHeight / 40) << "the tracer stays a thin streak ahead of the view";
    run(cam->flight_seconds + cam->hold_seconds);
    ASSERT_FALSE(cam->playing());
    run(1.5f);  // the smoke and the dust gone too
    EXPECT_EQ(engine().system<RenderSystem>().effects().alive(), 0u) << "no streak left hanging";
    EXPECT_EQ(glowing(), 0);
}

}  // namespace
}  // namespace rl::test
