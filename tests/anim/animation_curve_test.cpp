/*
 * Pins down how a curve turns its keys and a time into a value. A table feeds single evaluations
 * through one parameterised test, and the plain tests after it cover wrapping, the ready-made
 * shapes and edits to the key list. Each test builds its own curve, so none depends on another,
 * but within a test later checks build on earlier edits.
 */
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include "tests/support/case_name.h"

namespace rl {
namespace {

// Each key is {time, value, in tangent, out tangent}. For keys {0, 0, 0, 1} and {2, 0, 0, 0} at
// time 1, s is 0.5 and h10 is 0.125; the slope is multiplied by the span of 2, giving 0.125 * 2 *
// 1 = 0.25.
struct CurveCase {
    const char* name;
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, MatchesHermiteValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(AnimationCurve(c.keys).evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Expected values worked by hand from the Hermite basis
// h00 = 2s³-3s²+1, h10 = s³-2s²+s, h01 = -2s³+3s², h11 = s³-s².
INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluation,
    ::testing::Values(
        CurveCase{"at first key", {{0, 2, 0, 0}, {1, 5, 0, 0}}, 0.0f, 2.0f},
        CurveCase{"at last key", {{0, 2, 0, 0}, {1, 5, 0, 0}}, 1.0f, 5.0f},
        CurveCase{"flat tangents, middle", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
        CurveCase{"flat tangents, quarter", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        CurveCase{"out and in tangents", {{0, 0, 0, 2}, {1, 0, -2, 0}}, 0.5f, 0.5f},
        CurveCase{"tangent scaled by span", {{0, 0, 0, 1}, {2, 0, 0, 0}}, 1.0f, 0.25f},
        CurveCase{"linear slopes stay straight", {{0, 0, 2, 2}, {2, 4, 2, 2}}, 0.5f, 1.0f},
        CurveCase{"middle key", {{0, 0, 0, 0}, {1, 3, 0, 0}, {2, 1, 0, 0}}, 1.0f, 3.0f},
        CurveCase{"second segment", {{0, 0, 0, 0}, {1, 3, 0, 0}, {3, 1, 0, 0}}, 2.0f, 2.0f},
        CurveCase{"infinite tangent is a step",
                  {{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 4, 0, 0}}, 0.9f, 1.0f},
        CurveCase{"keys given out of order", {{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f},
        CurveCase{"single key", {{3, 7, 0, 0}}, -10.0f, 7.0f},
        CurveCase{"no keys", {}, 0.5f, 0.0f}),
    CaseName{});

TEST(AnimationCurve, ClampsOutsideTheKeys) {
    // The arguments are start time, start value, end time, end value. No wrap is set here, so
    // clamping is what a new curve does: carrying the line on would give 9.99 at 0.999, not 10.
    const AnimationCurve curve = AnimationCurve::linear(1.0f, 10.0f, 2.0f, 20.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(-5.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.999f), 10.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.001f), 20.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(100.0f), 20.0f);
}

TEST(AnimationCurve, LoopAndPingPongWrapTime) {
    AnimationCurve curve = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    curve.set_wrap(CurveWrap::loop);
    // Loop keeps the fraction of the cycle, so -0.25 becomes 0.75. Ping-pong runs every other
    // cycle backwards: 1.25 becomes 2 - 1.25 = 0.75, while 2.25 runs forwards again at 0.25.
    EXPECT_NEAR(curve.evaluate(1.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(curve.evaluate(-0.25f), 0.75f, 1e-5f);
    curve.set_wrap(CurveWrap::ping_pong);
    EXPECT_NEAR(curve.evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(curve.evaluate(2.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(curve.evaluate(-0.25f), 0.25f, 1e-5f);
    // Each end keeps its own rule.
    curve.set_pre_wrap(CurveWrap::clamp);
    EXPECT_FLOAT_EQ(curve.evaluate(-0.25f), 0.0f);
    EXPECT_NEAR(curve.evaluate(1.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurve, HelpersHaveTheirShapes) {
    const AnimationCurve ease = AnimationCurve::ease_in_out(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);  // slow start
    EXPECT_GT(ease.evaluate(0.9f), 0.9f);  // slow finish
    EXPECT_FLOAT_EQ(ease.length(), 1.0f);

    const AnimationCurve flat = AnimationCurve::constant(0.0f, 2.0f, 0.7f);
    EXPECT_FLOAT_EQ(flat.evaluate(1.3f), 0.7f);
    EXPECT_FLOAT_EQ(flat.length(), 2.0f);

    const AnimationCurve line = AnimationCurve::linear(0.0f, 0.0f, 4.0f, 2.0f);
    // Steps of 0.5 are exact in binary, so the loop does reach the last key at 4.0.
    for (float t = 0.0f; t <= 4.0f; t += 0.5f) EXPECT_NEAR(line.evaluate(t), t / 2.0f, 1e-5f);
    // A zero-length line gives no division by zero.
    EXPECT_FLOAT_EQ(AnimationCurve::linear(1.0f, 3.0f, 1.0f, 3.0f).evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, EditingKeysKeepsTimeOrder) {
    AnimationCurve curve;
    // add_key returns the index at which the key landed, or -1 when it was refused.
    EXPECT_EQ(curve.add_key({2.0f, 2.0f}), 0);
    EXPECT_EQ(curve.add_key({0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.add_key({1.0f, 5.0f}), 1);
    EXPECT_EQ(curve.add_key({1.0f, 9.0f}), -1) << "a second key at the same time is refused";
    ASSERT_EQ(curve.key_count(), 3);
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.length(), 2.0f);

    // Taking the key at 0 to time 3 makes the order 1, 2, 3: it lands at index 2, and index 0 now
    // means the key at time 1.
    EXPECT_EQ(curve.move_key(0, {3.0f, 1.0f}), 2);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 1.0f);
    EXPECT_EQ(curve.move_key(0, {2.0f, 8.0f}), -1) << "moving onto another key is refused";
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 5.0f) << "a refused move leaves the curve unchanged";
    curve.remove_key(0);
    // Index 7 is past the end and is ignored, so three keys less one leaves two.
    curve.remove_key(7);
    EXPECT_EQ(curve.key_count(), 2);
}

}  // namespace
}  // namespace rl
