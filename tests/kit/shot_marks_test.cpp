// What the player sees of a shot, drawn through the real OpenGL driver: the flash at the rifle's
// muzzle on the frame of the shot and the next, whatever the frame rate, and dust where the shot
// lands on a wall but none on a soldier.
#include "platform/kit/character_health.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/shot_effects.h"
#include "tests/kit/player_rig_test.h"
#include "tests/render/test_support.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class ShotMarksTest : public PlayerRig {
protected:
    void SetUp() override {
        std::string why;
        if (!gl_.open(kWidth, kHeight, why)) GTEST_SKIP() << "No OpenGL 3.3 context can be had here: " << why;
        build();
        camera->add_component<Camera>();
        // The held rifle's muzzle, low and to the right of the crosshair.
        muzzle = &scene().create_object("Muzzle", &weapon(0).object());
        muzzle->transform().set_local_position({0.25f, -0.15f, 1.0f});
        render().attach(gl_.renderer.get(), {0, 0, kWidth, kHeight});
        run(0.5f);
    }
    void TearDown() override {
        render().attach(nullptr, {});
    }

    RenderSystem& render() { return engine().system<RenderSystem>(); }
    ShotEffects& effects() { return render().effects(); }
    Image frame(float seconds) {
        engine().frame(seconds);
        return gl_.renderer->read_pixels({0, 0, kWidth, kHeight});
    }
    /// The flash's warm glow where the sky was blue.
    static bool warmer(Rgba8 now, Rgba8 before) { return now.r - now.b > before.r - before.b + 80; }
    static int glowing(const Image& now, const Image& before) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) count += warmer(now.at(x, y), before.at(x, y)) ? 1 : 0;
        }
        return count;
    }

    OffscreenGl gl_;
    Object* muzzle = nullptr;
};

struct FrameRateCase {
    const char* name;
    float frame_seconds;
};

class MuzzleFlash : public ShotMarksTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(MuzzleFlash, ShowsOnTheShotsFrameAndTheNextAndIsGoneTheFrameAfter) {
    const float step = GetParam().frame_seconds;
    const Image before = frame(step);
    ASSERT_TRUE(weapon(0).fire());  // into the empty sky: no tracer, no dust
    const Image shot = frame(step);
    const Image next = frame(step);
    const Image after = frame(step);
    EXPECT_GT(glowing(shot, before), 20) << "the frame of the shot";
    EXPECT_GT(glowing(next, before), 5) << "the frame after it";
    EXPECT_EQ(glowing(after, before), 0) << "two frames later";
    // The flash stood at the muzzle: right of the centre and below it (rows run from the top).
    int left = 0, right = 0;
    for (int y = kHeight / 2; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (warmer(shot.at(x, y), before.at(x, y))) ++(x < kWidth / 2 ? left : right);
        }
    }
    EXPECT_GT(right, 20);
    EXPECT_EQ(left, 0);
}

INSTANTIATE_TEST_SUITE_P(ShotMarks, MuzzleFlash,
                         ::testing::Values(FrameRateCase{"SixtyFramesASecond", 1.0f / 60.0f},
                                           FrameRateCase{"ASoftwareRenderersEightFramesASecond", 1.0f / 8.0f}),
                         CaseName());

TEST_F(ShotMarksTest, AShotThroughTheScopeShowsNoFlashButStillRaisesDust) {
    scope->zoom_in();
    box("Wall", {0.0f, 1.6f, 12.0f}, {6.0f, 6.0f, 0.5f});
    ASSERT_TRUE(weapon(0).fire());
    const std::size_t through_scope = effects().alive();
    EXPECT_GT(through_scope, 0u) << "the dust on the wall";
    scope->leave_zoom();
    run(2.0f);
    ASSERT_TRUE(weapon(0).fire());
    EXPECT_GT(effects().alive(), through_scope) << "the flash and smoke with the rifle in view";
}

struct LandingCase {
    const char* name;
    bool soldier;
    bool raises_dust;
};

class WhereAShotLands : public ShotMarksTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(WhereAShotLands, RaisesDustOnWallsAndNothingOnASoldier) {
    Object& struck = box("Struck", {0.0f, 1.6f, 12.0f}, {1.0f, 2.0f, 1.0f});
    if (GetParam().soldier) struck.add_component<CharacterHealth>();
    scope->zoom_in();  // no flash or smoke: what is left is the shot's landing
    ASSERT_TRUE(weapon(0).fire());
    const std::size_t tracer = 1;
    EXPECT_EQ(effects().alive() > tracer, GetParam().raises_dust);
}

INSTANTIATE_TEST_SUITE_P(ShotMarks, WhereAShotLands,
                         ::testing::Values(LandingCase{"AWall", false, true}, LandingCase{"ASoldier", true, false}),
                         CaseName());

}  // namespace
}  // namespace rl::test
