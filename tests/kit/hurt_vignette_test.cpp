// A hit on the player glows red at the screen's edges and fades within half a second; without a
// hit, after a heal, at death and headless nothing is drawn.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/kit/hurt_vignette.h"
#include "platform/kit/player_vitals.h"
#include "platform/prefs/player_options.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quad_2d.h"
#include "platform/render/render_system.h"
#include "tests/render/test_support.h"

namespace rl {
namespace {

// Renders a player with PlayerVitals and HurtVignette and judges the glow by pixels read back from
// the picture and by what the component says of itself. Damage goes into the vitals, and the glow
// is checked after the next frame, so tests always run a frame between a hit and a check. Pixel
// tests first take the colours without a hit and compare against them, which makes them
// independent of the background. The engine has to go before the renderer and the preferences it
// was given.
class HurtVignetteTest : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns only from that function, so it has
        // to be asked for here before the renderer is used.
        if (IsSkipped() || HasFatalFailure()) return;
        engine_ = std::make_unique<Engine>();
        engine_->provide(*prefs_);
        engine_->system<RenderSystem>().attach(renderer_.get(), full_view());
        Object& player = engine_->scenes().active_scene().create_object("Player");
        vitals_ = &player.add_component<PlayerVitals>();
        glow_ = &player.add_component<HurtVignette>();
        // Gives the components a first frame before any hit, and screen() a picture to read.
        engine_->frame();
    }
    void TearDown() override {
        // The render system was attached to the base fixture's renderer, so the engine goes while
        // that renderer still exists.
        engine_.reset();
        test::GlTest::TearDown();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine_->frame();
    }
    /// The pixel at screen coordinates (bottom-left origin) of the last frame.
    Rgba8 screen(int x, int y) {
        // The image counts its rows from the top, so y is turned round: in a picture 100 pixels
        // high, y = 2 reads row 97.
        const Image image = renderer_->read_pixels(full_view());
        return image.at(x, image.height - 1 - y);
    }
    // Red beyond the mean of green and blue. Any grey or white gives 0, and (200, 100, 100) gives
    // 100, so a brighter pixel alone does not count as redder.
    static int redness(Rgba8 c) { return c.r - (c.g + c.b) / 2; }

    std::unique_ptr<Prefs> prefs_ = Prefs::open_in_memory();
    std::unique_ptr<Engine> engine_;
    PlayerVitals* vitals_ = nullptr;
    HurtVignette* glow_ = nullptr;
};

TEST_F(HurtVignetteTest, AHitReddensTheEdgesNotTheCentreThenFades) {
    const Rgba8 edge = screen(2, kHeight / 2), corner = screen(2, 2), centre = screen(kWidth / 2, kHeight / 2);
    vitals_->apply_damage(10.0f);
    frames(1);
    EXPECT_GT(redness(screen(2, kHeight / 2)), redness(edge) + 40) << "the left edge";
    EXPECT_GT(redness(screen(2, 2)), redness(corner) + 40) << "the corner";
    EXPECT_TRUE(test::near_color(screen(kWidth / 2, kHeight / 2), centre)) << "the centre, where the aim is";

    // 32 frames are 32 / 60 = 0.53 seconds.
    frames(32);  // a little over half a second at 60 frames a second
    EXPECT_FALSE(glow_->showing());
    EXPECT_TRUE(test::near_color(screen(2, kHeight / 2), edge)) << "gone after the fade";
}

/// A white panel in the bottom-left corner, drawn with the interface like the health bar.
class HudPanel : public RenderSystem::Overlay {
public:
    // The 30 pixel square covers the point (2, 2) but not the left edge at half height, so one
    // picture shows both the panel and the glow beside it.
    void draw_overlay(Renderer& renderer, const Viewport&) override {
        const Quad2D panel{PixelRect{0, 0, 30, 30}, Vec4{1.0f}, TextureHandle{}};
        renderer.draw_2d_quads({&panel, 1});
    }
};

TEST_F(HurtVignetteTest, TheInterfaceAddedBeforeTheHitKeepsItsColoursOverTheGlow) {
    HudPanel hud;
    RenderSystem& render = engine_->system<RenderSystem>();
    render.add_overlay(hud);
    frames(1);
    const Rgba8 edge = screen(2, kHeight / 2);
    vitals_->apply_damage(25.0f);
    frames(1);
    const Rgba8 white{255, 255, 255, 255};
    EXPECT_TRUE(test::near_color(screen(2, 2), white)) << "the panel in the corner, untinted";
    EXPECT_GT(redness(screen(2, kHeight / 2)), redness(edge) + 60) << "the left edge above it";
    // `hud` is a local that ends with this test, while the engine lives on until TearDown(), so it
    // has to be taken off the list first.
    render.remove_overlay(hud);
}

TEST_F(HurtVignetteTest, AHarderHitGlowsStrongerUpToACap) {
    vitals_->apply_damage(5.0f);
    frames(1);
    const float light = glow_->strength();
    // 40 frames, about 0.67 seconds, let the first hit fade out fully, so the next strength comes
    // from its own hit alone.
    frames(40);
    vitals_->apply_damage(20.0f);
    frames(1);
    const float hard = glow_->strength();
    frames(40);
    vitals_->apply_damage(60.0f);
    frames(1);
    EXPECT_GT(light, 0.0f);
    // Four times the damage is only asked to give more than 1.5 times the strength, which leaves
    // room for the cap.
    EXPECT_GT(hard, light * 1.5f);
    EXPECT_LE(glow_->strength(), glow_->max_alpha);
}

TEST_F(HurtVignetteTest, ReducedShakeKeepsAWeakerGlow) {
    options::kReducedShake.write(*prefs_, 1.0f);
    // A second glow on the same player, made after the option was written. The first one has
    // already run and is expected to stay at full strength, which makes it the measure for the
    // reduced one.
    const HurtVignette& reduced = vitals_->object().add_component<HurtVignette>();
    // The new component gets a frame before the hit it has to react to.
    frames(1);
    vitals_->apply_damage(10.0f);
    frames(1);
    EXPECT_GT(reduced.strength(), 0.0f);
    EXPECT_NEAR(reduced.strength(), glow_->strength() * reduced.reduced_shake_share, 1e-4f);
}

TEST_F(HurtVignetteTest, NothingIsDrawnWithoutAHitAfterAHealOrAtDeath) {
    frames(5);
    EXPECT_FALSE(glow_->showing()) << "no hit";
    // Using a medic kit goes through the vitals as well, but it must not be taken for a hit.
    vitals_->use_medic_kit();
    frames(1);
    EXPECT_FALSE(glow_->showing()) << "a heal";
    // Far more than the player can survive. The hit that kills must not start the glow.
    vitals_->apply_damage(1000.0f);
    frames(1);
    EXPECT_TRUE(vitals_->dead());
    EXPECT_FALSE(glow_->showing()) << "the killing shot";
}

TEST_F(HurtVignetteTest, HeadlessRunsNeverShowIt) {
    // Attaching no renderer turns the running engine headless; the same 10 damage lights the edges
    // in the first test.
    engine_->system<RenderSystem>().attach(nullptr, full_view());
    vitals_->apply_damage(10.0f);
    frames(1);
    EXPECT_FALSE(glow_->showing());
}

}  // namespace
}  // namespace rl
