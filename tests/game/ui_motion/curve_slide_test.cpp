// The curve-driven slides and the stepping every curve animation shares.
#include <functional>

#include "game/mission/in_game_gui.h"
#include "game/promo/custom_interstitial.h"
#include "game/ui_motion/curve_fadeout.h"
#include "game/ui_motion/curve_fadeout_image.h"
#include "game/ui_motion/curve_move.h"
#include "game/ui_motion/curve_move_new.h"
#include "game/ui_motion/popup_scaling.h"
#include "tests/game/ui_motion/motion_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

using Slide = MotionTest;

// Must match the fixed_frame_time that MotionTest gives the engine, because the expected steps
// below are speed × time scale × this value.
constexpr float kFrame = 1.0f / 60.0f;

// The slide adds an offset that shrinks as the curve's factor grows: at factor 0 the panel stands
// at 30 - 200 = -170, at factor 1 at its own 30. Only x moves, so y stays 5 throughout.
TEST_F(Slide, DefaultOffsetEntersFromTwoHundredUnitsLeftAndRestsWhenTheFactorReachesOne) {
    Object& panel = make("Panel");
    panel.transform().set_local_position({30.0f, 5.0f, 0.0f});
    auto& slide = panel.add_component<CurveMoveNew>();
    slide.curve = AnimationCurve::linear(0.0f, 0.0f, 0.5f, 1.0f);  // factor 1 from t 0.5 on

    frames(1);
    EXPECT_EQ(panel.transform().local_position(), Vec3(-170.0f, 5.0f, 0.0f)) << "factor 0 on the first frame";
    while (slide.incrementStep < 0.5f) {
        EXPECT_LT(panel.transform().local_position().x, 30.0f);
        frames(1);
    }
    // A frame places the panel from the progress it had before that frame's step. When the loop
    // sees 0.5 the panel still shows the step before, so one more frame is needed to reach rest.
    frames(1);
    EXPECT_EQ(panel.transform().local_position(), Vec3(30.0f, 5.0f, 0.0f));
}

// With game time stopped only the fixed step of 0.025 a frame is left, so 20 frames give 0.5 and
// 40 give 1.
TEST_F(Slide, PausedSlideCompletesInFortyFrames) {
    set_time_scale(0.0f);
    Object& panel = make("Panel");
    panel.transform().set_local_position({10.0f, 0.0f, 0.0f});
    auto& slide = panel.add_component<curveMove>();

    frames(20);
    EXPECT_NEAR(slide.incrementStep, 0.5f, 1e-4f);
    EXPECT_NE(panel.transform().local_position(), Vec3(10.0f, 0.0f, 0.0f));
    // One frame more than 40, so that rounding just below 1 cannot leave the slide unfinished and
    // the end position gets drawn. That extra step may bring progress to 1.025, hence the upper
    // bound of 1.03.
    frames(21);
    EXPECT_GE(slide.incrementStep, 1.0f - 1e-5f);
    EXPECT_LT(slide.incrementStep, 1.03f);
    EXPECT_EQ(panel.transform().local_position(), Vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(Slide, NextObjectsAppearOnceAtFourTenthsBeforeTheSlideEnds) {
    Object& panel = make("Panel");
    Object& buttons = make("Buttons");
    auto& slide = panel.add_component<CurveMoveNew>();
    slide.next_obj = {Ref<Object>(&buttons)};

    frames(1);
    EXPECT_FALSE(buttons.active_self()) << "switched off at the start";
    while (!buttons.active_self() && slide.incrementStep < 1.0f) frames(1);
    // The loop also ends when the slide does, so this tells the two exits apart before the step is
    // examined.
    ASSERT_TRUE(buttons.active_self());
    // Takes the last step back, since the 0.4 mark is compared with the progress before the step
    // is added. At speed 2 a step is 2/60 = 0.033, so the value found must lie within one step
    // above 0.4; the small allowance covers summed rounding.
    const float before_step = slide.incrementStep - slide.speed * kFrame;
    EXPECT_GE(before_step, 0.4f - 1e-5f);
    EXPECT_LT(before_step, 0.4f + slide.speed * kFrame);

    // Switched off by hand while the slide still runs: if the slide showed its next objects on
    // every frame past 0.4, they would come back during these 60 frames.
    buttons.set_active(false);
    frames(60);
    EXPECT_FALSE(buttons.active_self()) << "switched on once per appearance";

    panel.set_active(false);
    // Switched on by hand so that the panel's new appearance has something to switch off. No frame
    // runs after it, so the checks below see what set_active does by itself.
    buttons.set_active(true);
    panel.set_active(true);
    EXPECT_FALSE(buttons.active_self()) << "an appearance switches them off again";
    EXPECT_EQ(slide.incrementStep, 0.0f);
    EXPECT_EQ(panel.transform().local_position(), Vec3(-200.0f, 0.0f, 0.0f)) << "replayed from the offset";
}

TEST_F(Slide, WithoutQuickSlideAFinishedSlideStaysFinished) {
    Object& panel = make("Panel");
    auto& slide = panel.add_component<CurveMoveNew>();
    // Without the quick slide the first frame already finds the panel at its place rather than at
    // -200, and switching it off and on again does not send it back to the offset.
    slide.QuickSlideOnEnable = false;
    frames(1);
    EXPECT_EQ(panel.transform().local_position(), Vec3(0.0f));
    panel.set_active(false);
    panel.set_active(true);
    EXPECT_EQ(panel.transform().local_position(), Vec3(0.0f));
}

// One slide type paired with one condition that may hold it; `held` says whether that type is
// expected to obey the condition.
struct HoldCase {
    const char* name;
    std::function<CurveSlide*(Object&)> add;
    std::function<void(bool, Object& rate_us)> hold;
    bool held;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class CurveSlideHold : public MotionTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CurveSlideHold, StandsStillWhileHeld) {
    Object& panel = make("Panel");
    Object& rate_us = make("RateUs");
    // Starts closed, so the first frame runs free even for the type that watches this panel.
    rate_us.set_active(false);
    CurveSlide& slide = *GetParam().add(panel);
    // Only curveMove has this field, so the cast leaves CurveMoveNew as it is.
    if (auto* move = dynamic_cast<curveMove*>(&slide)) move->rate_us_panel = &rate_us;
    frames(1);
    const float t = slide.incrementStep;

    GetParam().hold(true, rate_us);
    // Eleven frames at speed 2 bring an unheld slide to about 0.37, far enough from its end that
    // progress can still grow in the last check.
    frames(10);
    if (GetParam().held) EXPECT_EQ(slide.incrementStep, t);
    else EXPECT_GT(slide.incrementStep, t);

    // Every case is released, also the one that was not held, so the final check shows that the
    // slide goes on from where it stood.
    GetParam().hold(false, rate_us);
    const float released = slide.incrementStep;
    frames(1);
    EXPECT_GT(slide.incrementStep, released);
}

CurveSlide* add_new(Object& o) { return &o.add_component<CurveMoveNew>(); }
CurveSlide* add_move(Object& o) { return &o.add_component<curveMove>(); }
// This hold and the gift are static flags that concern all slides at once, so the object passed in
// is ignored.
void house_ad(bool on, Object&) { Custom_Interstitial::custom_ins_started = on; }
void gift(bool on, Object&) { InGameGUI::IsGiftShown = on; }
void rate_us_open(bool on, Object& panel) { panel.set_active(on); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveSlideHold,
    ::testing::Values(HoldCase{"CurveMoveNewByHouseAd", add_new, house_ad, true},
                      HoldCase{"CurveMoveNewNotByGift", add_new, gift, false},
                      HoldCase{"curveMoveByHouseAd", add_move, house_ad, true},
                      HoldCase{"curveMoveByGift", add_move, gift, true},
                      HoldCase{"curveMoveByOpenRateUs", add_move, rate_us_open, true}),
    CaseName{});

// A component, a game speed and the progress expected from one frame, written out as the sum it is
// made of.
struct StepCase {
    const char* name;
    std::function<CurveMotion*(Object&)> add;
    float time_scale;
    float step_per_frame;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class CurveStep : public MotionTest, public ::testing::WithParamInterface<StepCase> {};

// Ten frames of progress: the fixed step runs at or below the component's threshold, and the
// timed step adds speed × game frame time on top.
TEST_P(CurveStep, ProgressPerFrameFollowsTheTimeScale) {
    set_time_scale(GetParam().time_scale);
    Object& o = make("Animated");
    CurveMotion& motion = *GetParam().add(o);
    // Ten frames keep the fastest case at 0.6, so no animation reaches its end and stops counting.
    frames(10);
    EXPECT_NEAR(motion.incrementStep, 10.0f * GetParam().step_per_frame, 1e-4f);
}

CurveMotion* add_pop(Object& o) { return &o.add_component<popup_scaling>(); }
// The image is added before the fade, so the fade finds one on its object.
CurveMotion* add_raw_fade(Object& o) {
    o.add_component<RawImage>();
    return &o.add_component<curve_fadeout>();
}
CurveMotion* add_image_fade(Object& o) {
    o.add_component<ui::Image>();
    return &o.add_component<curve_fadeout_image>();
}

// The cases stand on both sides of each threshold. For the image fade, 0.9 still gets the fixed
// step: 0.03 + 2 × 0.9 / 60 = 0.06 a frame, while 0.95 gets only 0.032, so slightly faster game
// time makes it slower. The raw fade has already lost the fixed step at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveStep,
    ::testing::Values(StepCase{"SlidePaused", [](Object& o) { return add_new(o); }, 0.0f, 0.025f},
                      StepCase{"SlideAtThreshold", [](Object& o) { return add_move(o); }, 0.1f, 0.025f + 2.0f * 0.1f * kFrame},
                      StepCase{"SlideAtHalfSpeed", [](Object& o) { return add_new(o); }, 0.5f, 2.0f * 0.5f * kFrame},
                      StepCase{"PopPaused", add_pop, 0.0f, 0.03f},
                      StepCase{"PopAtFullSpeed", add_pop, 1.0f, 1.0f * kFrame},
                      StepCase{"RawFadeAtThreshold", add_raw_fade, 0.1f, 0.03f + 2.0f * 0.1f * kFrame},
                      StepCase{"RawFadeInSlowMotion", add_raw_fade, 0.5f, 2.0f * 0.5f * kFrame},
                      StepCase{"ImageFadeInSlowMotion", add_image_fade, 0.9f, 0.03f + 2.0f * 0.9f * kFrame},
                      StepCase{"ImageFadeJustAboveSlowMotion", add_image_fade, 0.95f, 2.0f * 0.95f * kFrame}),
    CaseName{});

}  // namespace
}  // namespace rl::test
