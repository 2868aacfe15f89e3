// Gunfire effects: they fade by game time, a held tracer stays until it is ended, and a tracer
// draws a bright streak where it runs.
#include <gtest/gtest.h>

#include "platform/render/shot_effects.h"
#include "tests/render/test_support.h"

namespace rl {
namespace {

TEST(ShotEffects, FlashSmokeDustAndSplintersFadeWithinTwoSeconds) {
    ShotEffects effects;
    effects.muzzle_flash({0, 1.5f, 0}, kForward);
    effects.impact({0, 1, 30}, {0, 0, -1});
    effects.tracer({0, 1.5f, 0}, {0, 1, 30});
    EXPECT_GT(effects.alive(), 10u);
    effects.advance(0.1f);
    EXPECT_GT(effects.alive(), 0u) << "smoke and dust hang for a moment";
    // With the 0.1 s above, 120 steps of 1/60 s bring the effects to about 2.1 s of game time.
    for (int frame = 0; frame < 120; ++frame) effects.advance(1.0f / 60.0f);
    EXPECT_EQ(effects.alive(), 0u);
}

TEST(ShotEffects, ASlowFrameStillShowsAShortTracerOnceBeforeItGoes) {
    ShotEffects effects;
    effects.tracer({0, 1.5f, 0}, {0, 1, 30}, 0.08f);
    // The step of 0.125 s is longer than the tracer's life of 0.08 s, so a plain countdown would
    // drop it before it was ever drawn. The first advance has to spare it and the second removes
    // it.
    effects.advance(0.125f);  // the frame it was fired in, on a software renderer
    EXPECT_EQ(effects.alive(), 1u) << "drawn with that frame";
    effects.advance(0.125f);
    EXPECT_EQ(effects.alive(), 0u);
}

TEST(ShotEffects, AHeldTracerStaysUntilItIsEnded) {
    ShotEffects effects;
    const TracerId bullet = effects.start_tracer({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(bullet);
    // Far longer than a timed effect lasts, so age plays no part in a held tracer. Ending it takes
    // effect at once, without another advance.
    effects.advance(10.0f);
    effects.move_tracer(bullet, {0, 0, 5}, {0, 0, 6});
    EXPECT_EQ(effects.alive(), 1u);
    effects.end_tracer(bullet);
    EXPECT_EQ(effects.alive(), 0u);
}

class ShotEffectsDrawn : public test::GlTest {};

TEST_F(ShotEffectsDrawn, ATracerShowsAsABrightStreakAcrossTheView) {
    ShotEffects effects;
    effects.start_tracer({-1, 0, 1}, {1, 0, 1});
    CameraView camera;
    // On a black background any red found in the frame comes from the streak.
    camera.clear = CameraClear::solid_color;
    camera.clear_color = {0, 0, 0, 1};
    renderer_->begin_frame(camera, Lighting{}, full_view());
    effects.draw(*renderer_);
    renderer_->end_frame();
    const Image frame = renderer_->read_pixels(full_view());
    for (const int x : {kWidth / 4, kWidth / 2, 3 * kWidth / 4}) {
        Rgba8 c = frame.at(x, kHeight / 2 - 2);
        // Keeps the reddest pixel of rows 58 to 61, so the test does not depend on which row near
        // the middle the thin streak lands on.
        for (int y = kHeight / 2 - 1; y <= kHeight / 2 + 1; ++y) c = frame.at(x, y).r > c.r ? frame.at(x, y) : c;
        EXPECT_GT(c.r, 150) << "column " << x;
        EXPECT_GT(c.r, c.b + 60) << "a warm glow, column " << x;
    }
    EXPECT_EQ(frame.at(kWidth / 2, kHeight / 4).r, 0) << "nothing above the streak";
}

}  // namespace
}  // namespace rl
