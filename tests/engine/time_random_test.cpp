// Time through frames and time scales, and the seedable random generator.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"
#include "tests/engine/engine_test_support.h"

namespace rl::test {
namespace {

// Checks how frames drive the clock and how a seed fixes the random sequence. Each frame adds its
// full length to real time and its scaled length to game time, so the tests step the engine and
// compare the two totals. The random tests draw from standalone generators, and from engines built
// with equal settings, to check ranges, repeatability and the unit shapes.
TEST(GameTime, FramesAdvanceGameAndRealTimeByTheTimeScale) {
    Engine engine(test_settings());
    const Time& time = engine.time();
    EXPECT_EQ(time.frame_count(), 0);
    // Four frames make 0.5 seconds, so the settings give a step of 0.125. Binary floats hold these
    // values exactly, which is why plain equality works.
    engine.run_frames(4);
    EXPECT_EQ(time.frame_count(), 4);
    EXPECT_EQ(time.time(), 0.5);
    EXPECT_EQ(time.delta_time(), 0.125f);
    EXPECT_EQ(time.realtime_since_startup(), 0.5);

    engine.time().set_time_scale(0.5f);
    // Half speed turns 0.25 into 0.125 of game time: 0.5 becomes 0.625, while real time goes from
    // 0.5 to 0.75.
    engine.frame(0.25f);
    EXPECT_EQ(time.delta_time(), 0.125f);
    EXPECT_EQ(time.unscaled_delta_time(), 0.25f);
    EXPECT_EQ(time.time(), 0.625);
    EXPECT_EQ(time.realtime_since_startup(), 0.75);

    engine.time().set_time_scale(-2.0f);
    EXPECT_EQ(time.time_scale(), 0.0f) << "no running backwards";
    // At scale zero game time stands still, but the frame still counts: 4 + 1 + 1 = 6.
    engine.frame();
    EXPECT_EQ(time.delta_time(), 0.0f);
    EXPECT_EQ(time.time(), 0.625);
    EXPECT_EQ(time.frame_count(), 6);
}

TEST(GameTime, SmoothedFrameTimeFollowsTheFrameTime) {
    Engine engine(test_settings(0.1f));
    engine.run_frames(60);
    EXPECT_NEAR(engine.time().smooth_delta_time(), 0.1f, 1e-4f);
    // One long frame may pull the average up only part of the way, so it must land strictly
    // between 0.1 and 0.5.
    engine.frame(0.5f);
    EXPECT_GT(engine.time().smooth_delta_time(), 0.1f);
    EXPECT_LT(engine.time().smooth_delta_time(), 0.5f);
}

TEST(SeededRandom, IntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty range, with both ends equal, returns that end, even for integers, where the top is
    // otherwise excluded.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(3.5f, 3.5f), 3.5f);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
    // Known draws where the ends come out (these seeds were found by search).
    const struct {
        std::uint32_t seed;
        int draw;
        float value;
    } ends[] = {{13406, 194, 0.0f}, {52706, 150, 1.0f}};
    for (const auto& e : ends) {
        random.seed(e.seed);
        float v = -1.0f;
        // The draw index counts from zero, so draw 194 is the 195th value after seeding.
        for (int i = 0; i <= e.draw; ++i) v = random.value();
        EXPECT_EQ(v, e.value) << "seed " << e.seed;
    }
}

TEST(SeededRandom, SameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<float> from_a, from_b, from_c;
    for (int i = 0; i < 20; ++i) {
        from_a.push_back(a.range(0.0f, 100.0f));
        from_b.push_back(b.range(0.0f, 100.0f));
        from_c.push_back(c.range(0.0f, 100.0f));
    }
    EXPECT_EQ(from_a, from_b);
    EXPECT_NE(from_a, from_c);
    a.seed(42);
    EXPECT_EQ(a.range(0.0f, 100.0f), from_a[0]);

    EngineSettings settings = test_settings();
    settings.seed = 99;
    // Two separate engines are built from the same settings, so equal first draws show that the
    // seed reaches the generator.
    const int first = Engine(settings).random().range(0, 1000000);
    EXPECT_EQ(Engine(settings).random().range(0, 1000000), first);
}

TEST(SeededRandom, PointsInAndOnTheUnitShapes) {
    Random random(1);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(length(random.inside_unit_sphere()), 1.0f + 1e-5f);
        ASSERT_NEAR(length(random.on_unit_sphere()), 1.0f, 1e-4f);
        ASSERT_LE(glm::length(random.inside_unit_circle()), 1.0f + 1e-5f);
    }
}

}  // namespace
}  // namespace rl::test
