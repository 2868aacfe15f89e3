// A scroll view's content under drag, inertia, elastic return and clamping, stepped frame by
// frame: a vertical list 1000 units long seen through a view 200 units high.
#include <gtest/gtest.h>

#include "platform/ui/scroll_motion.h"

namespace rl {
namespace {

// Steps a ScrollMotion by hand at 60 frames a second and checks where the content comes to rest.
// The fixture's drag() feeds pointer moves and steps together, then lets go; run() steps on
// without a pointer, so glide and spring show there. Position y is 0 at the top and grows as the
// content moves up, to 1000 - 200 = 800 at the bottom, while the normalized y runs the other way,
// from 1 to 0.
constexpr float kFrame = 1.0f / 60.0f;

class ScrollMotionTest : public ::testing::Test {
protected:
    ScrollMotionTest() {
        settings.horizontal = false;
        // Anchored at the top: the content hangs below the view's top edge.
        motion.set_bounds({{0.0f, -1000.0f}, {100.0f, 0.0f}}, {{0.0f, -200.0f}, {100.0f, 0.0f}});
    }
    /// Drags by `per_frame` each frame for `frames` frames, from the current position.
    void drag(Vec2 per_frame, int frames) {
        // Starts in the middle of the view, which spans x 0..100 and y -200..0.
        Vec2 pointer(50.0f, -100.0f);
        motion.begin_drag(pointer);
        for (int i = 0; i < frames; ++i) {
            pointer += per_frame;
            motion.drag(pointer, settings);
            // Stepping after each move gives the motion elapsed time to measure a release speed
            // from; the glide tests depend on it.
            motion.step(kFrame, settings);
        }
        motion.end_drag();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) motion.step(kFrame, settings);
    }

    ScrollSettings settings;
    ScrollMotion motion;
};

TEST_F(ScrollMotionTest, FollowsTheDragOnItsOwnAxisOnly) {
    drag({7.0f, 10.0f}, 30);
    EXPECT_FLOAT_EQ(motion.position().x, 0.0f);
    EXPECT_NEAR(motion.position().y, 300.0f, 1e-3f);
    // 300 of the 800 units are scrolled, so 1 - 0.375 = 0.625 remains.
    EXPECT_NEAR(motion.normalized_position().y, 1.0f - 300.0f / 800.0f, 1e-5f);
}

TEST_F(ScrollMotionTest, GlidesOnAfterReleaseSlowingUntilItStops) {
    drag({0.0f, 10.0f}, 20);  // 600 units a second
    const float released = motion.position().y;
    ASSERT_GT(motion.velocity().y, 500.0f);
    run(30);
    const float half_second = motion.position().y;
    EXPECT_GT(half_second, released + 100.0f);
    // Ten seconds is enough for the speed to reach exactly zero, not merely a small value, so the
    // position can then be compared exactly.
    run(600);
    EXPECT_EQ(motion.velocity().y, 0.0f);
    const float rest = motion.position().y;
    run(10);
    EXPECT_EQ(motion.position().y, rest);
    EXPECT_LT(rest - half_second, half_second - released) << "the second stretch should be the slower";
}

TEST_F(ScrollMotionTest, WithoutInertiaItStopsWhereReleased) {
    settings.inertia = false;
    drag({0.0f, 10.0f}, 20);
    const float released = motion.position().y;
    run(30);
    EXPECT_EQ(motion.position().y, released);
}

TEST_F(ScrollMotionTest, DraggedPastTheTopItStretchesThenSpringsBackToTheBound) {
    drag({0.0f, -10.0f}, 30);  // 300 units beyond the top
    const float stretched = motion.position().y;
    EXPECT_LT(stretched, -20.0f);
    EXPECT_GT(stretched, -200.0f) << "the stretch gives less than the pointer moved, never a whole view";
    float previous = stretched;
    // Two seconds of spring: the content may move only back towards the bound, within rounding,
    // and must land on it exactly.
    for (int i = 0; i < 120; ++i) {
        motion.step(kFrame, settings);
        EXPECT_GE(motion.position().y, previous - 1e-4f) << "frame " << i;
        EXPECT_LE(motion.position().y, 0.0f) << "it overshot the bound at frame " << i;
        previous = motion.position().y;
    }
    EXPECT_EQ(motion.position().y, 0.0f);
    EXPECT_EQ(motion.velocity().y, 0.0f);
}

TEST_F(ScrollMotionTest, AFastFlickTowardsTheEndIsCaughtByTheSpringAtTheBottom) {
    motion.set_position({0.0f, 700.0f});
    // Four moves of 20 bring 700 to 780, still short of 800, so it is the glide at about 1200
    // units a second that reaches the end.
    drag({0.0f, 20.0f}, 4);
    run(240);
    EXPECT_NEAR(motion.position().y, 800.0f, 1e-3f);
    EXPECT_FLOAT_EQ(motion.normalized_position().y, 0.0f);
}

TEST_F(ScrollMotionTest, ClampedNeverLeavesItsBounds) {
    settings.movement = ScrollMovement::clamped;
    drag({0.0f, -10.0f}, 30);
    EXPECT_EQ(motion.position().y, 0.0f);
    motion.set_position({0.0f, 700.0f});
    drag({0.0f, 20.0f}, 4);
    for (int i = 0; i < 120; ++i) {
        motion.step(kFrame, settings);
        // Checked after each step, since a brief overshoot would be hidden by looking at the end
        // position alone.
        ASSERT_LE(motion.position().y, 800.0f);
    }
    EXPECT_EQ(motion.position().y, 800.0f);
}

TEST_F(ScrollMotionTest, UnrestrictedGoesWhereverItIsDragged) {
    settings.movement = ScrollMovement::unrestricted;
    // Without a glide the expected place is simply 30 * -10 = -300.
    settings.inertia = false;
    drag({0.0f, -10.0f}, 30);
    run(60);
    EXPECT_NEAR(motion.position().y, -300.0f, 1e-3f);
}

TEST(ScrollMotion, ContentShorterThanItsViewRestsAtTheTopLeft) {
    ScrollMotion motion;
    ScrollSettings settings;
    // The content is 40 x 50 and the view 100 x 200 with its left edge at -10. Aligning the left
    // edges needs x = -10; the top edges already meet at 0, so y rests at 0.
    motion.set_bounds({{0.0f, -50.0f}, {40.0f, 0.0f}}, {{-10.0f, -200.0f}, {90.0f, 0.0f}});
    motion.set_position({30.0f, -30.0f});
    for (int i = 0; i < 240; ++i) motion.step(kFrame, settings);
    EXPECT_NEAR(motion.position().x, -10.0f, 1e-3f);
    EXPECT_NEAR(motion.position().y, 0.0f, 1e-3f);
}

TEST(ScrollMotion, MovementNamesFromScenes) {
    EXPECT_EQ(scroll_movement_from("clamped"), ScrollMovement::clamped);
    EXPECT_EQ(scroll_movement_from("unrestricted"), ScrollMovement::unrestricted);
    EXPECT_EQ(scroll_movement_from("elastic"), ScrollMovement::elastic);
}

}  // namespace
}  // namespace rl
