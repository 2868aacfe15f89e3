/*
 * Drives an animator state machine with fixed time steps and checks which state it is in, how far
 * that state has run and what reaches the log. The first tests use the soldier's real set-up from
 * SoldierPose; the later ones mostly build machines of two or three states, so that one rule shows
 * at a time. The usual order is to write parameters, call update, then read the state, because
 * transitions are taken in update, while play, crossfade and reset act at the call. Times are
 * whole numbers of frames, which lets many of them be compared as equal.
 */
#include "platform/anim/animator_controller.h"

#include <gtest/gtest.h>

#include "platform/anim/soldier_pose.h"
#include "platform/engine/log.h"
#include "tests/support/case_name.h"

namespace rl {
namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so sums of frames are exact

// Advances the animator in frames rather than in one large step, so transitions are tested at
// every frame on the way, as they would be in play.
void run(AnimatorController& animator, float seconds) {
    // Adding 0.5 rounds to the nearest whole frame instead of down: 0.25 s is 16 frames and 0.5 s
    // is 32.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) animator.update(kFrame);
}

// The soldier's own animator, as the game builds it.
class SoldierAnimator : public ::testing::Test {
protected:
    // The test framework makes a new fixture for each test, so every one starts from a freshly
    // built animator in its first state.
    SoldierAnimator() { SoldierPose::build_controller(animator); }
    AnimatorController animator{"soldier"};
};

TEST_F(SoldierAnimator, StartsStandingWithoutWarnings) {
    LogCapture log;
    // The fixture's animator was built before the log capture began, so its warnings would be
    // missed; a second one is built under the capture.
    AnimatorController fresh{"fresh"};
    SoldierPose::build_controller(fresh);
    // The text after << is evaluated only when the check fails, that is when there is a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(fresh.current_state_name(), "Idle");
    EXPECT_EQ(fresh.get_integer("AnimState"), 0);
}

TEST_F(SoldierAnimator, AnimStateDrivesTheState) {
    struct Step {
        int anim_state;
        const char* state;
    };
    // Every value from every other one, and back.
    const Step steps[] = {{1, "Walk"}, {2, "Run"}, {3, "Aim"}, {0, "Idle"}, {2, "Run"},
                          {1, "Walk"}, {3, "Aim"}, {1, "Walk"}, {0, "Idle"}, {3, "Aim"},
                          {2, "Run"},  {0, "Idle"}};
    // The animator starts in "Idle", so the first step counts as 0 to 1. Four values give 4 * 3 =
    // 12 ordered pairs, and the twelve steps go through each of them once.
    for (const Step& step : steps) {
        animator.set_integer("AnimState", step.anim_state);
        animator.update(kFrame);
        // One update is enough: the new state is the current one as soon as a transition starts,
        // even if a fade from the old state is still running.
        EXPECT_EQ(animator.current_state_name(), step.state) << "AnimState " << step.anim_state;
        run(animator, 0.5f);
        EXPECT_EQ(animator.current_state_name(), step.state) << "stays while AnimState holds";
    }
}

TEST_F(SoldierAnimator, AttackTriggerIsConsumedOnce) {
    animator.set_integer("AnimState", 3);
    // Both inputs are pending at the same update, and the attack wins over the move to "Aim".
    animator.set_trigger("Attack");
    animator.update(kFrame);
    EXPECT_EQ(animator.current_state_name(), "Fire");
    EXPECT_FALSE(animator.is_trigger_set("Attack"));

    // AnimState is still 3, so when "Fire" has run out the animator goes to "Aim" without any new
    // input.
    run(animator, 1.0f);
    EXPECT_EQ(animator.current_state_name(), "Aim") << "the kick ends and the soldier keeps aiming";
    run(animator, 2.0f);
    EXPECT_EQ(animator.current_state_name(), "Aim") << "a consumed trigger does not fire again";

    animator.set_trigger("Attack");
    animator.update(kFrame);
    EXPECT_EQ(animator.current_state_name(), "Fire") << "the next shot kicks again";
    // Written while "Fire" is current. The change does not have to be repeated later: the
    // parameter keeps its value until the kick is over.
    animator.set_integer("AnimState", 0);
    run(animator, 1.0f);
    EXPECT_EQ(animator.current_state_name(), "Idle") << "after the kick the body follows AnimState";
}

TEST_F(SoldierAnimator, TriggerWaitsWhileDisabled) {
    animator.set_enabled(false);
    // Writes are stored while the animator is disabled; it is update that does nothing. The
    // trigger therefore stays set through the whole second instead of being consumed or dropped.
    animator.set_trigger("Attack");
    animator.set_integer("AnimState", 2);
    run(animator, 1.0f);
    EXPECT_EQ(animator.current_state_name(), "Idle");
    EXPECT_FLOAT_EQ(animator.state_time(), 0.0f) << "no time passes while disabled";
    EXPECT_TRUE(animator.is_trigger_set("Attack"));

    animator.set_enabled(true);
    // The first enabled update sees the trigger and AnimState 2 together, and again the trigger
    // decides.
    animator.update(kFrame);
    EXPECT_EQ(animator.current_state_name(), "Fire");
}

// Normalized time is state time, scaled by the speeds, over the clip's length. It is not wrapped
// or capped, so 3 s of a 2 s clip reads 1.5 even though the clip does not loop.
TEST(AnimatorController, NormalizedTimeFollowsLengthAndSpeeds) {
    AnimatorController animator;
    // The first state added is the one the animator starts in, so no play call is needed. The
    // arguments are name, length in seconds, whether it loops, and the state's speed, which is 1
    // if left out.
    animator.add_state("Once", 2.0f, false);
    animator.add_state("Fast", 1.0f, true, 2.0f);

    run(animator, 1.0f);
    EXPECT_FLOAT_EQ(animator.normalized_time(), 0.5f);
    run(animator, 2.0f);
    EXPECT_FLOAT_EQ(animator.normalized_time(), 1.5f) << "keeps growing past the end";
    EXPECT_FLOAT_EQ(animator.state_time(), 3.0f);

    // play restarts the state's clock at the call, before any update.
    animator.play(animator.find_state("Fast"));
    EXPECT_FLOAT_EQ(animator.normalized_time(), 0.0f);
    run(animator, 1.0f);
    EXPECT_FLOAT_EQ(animator.normalized_time(), 2.0f) << "state speed 2";
    // The two speeds multiply: 1 s * 2 * 0.5 adds 1 to the 2.0 already reached.
    animator.set_speed(0.5f);
    run(animator, 1.0f);
    EXPECT_FLOAT_EQ(animator.normalized_time(), 3.0f) << "animator speed 0.5";

    animator.set_enabled(false);
    run(animator, 5.0f);
    EXPECT_FLOAT_EQ(animator.normalized_time(), 3.0f) << "disabled: the animator holds";
}

// One row of the condition table. The value is a float for every kind of parameter: it is cast for
// an integer, and non-zero means true for a boolean and set for a trigger. Rows for booleans and
// triggers leave the threshold at 0.
struct ConditionCase {
    const char* name;
    ParameterKind kind;
    ConditionMode mode;
    float threshold;
    float value;  // written to the parameter before the update
    bool fires;
};

class TransitionConditions : public ::testing::TestWithParam<ConditionCase> {};

// The transition has no exit time, so its condition alone decides and a single update settles the
// result.
TEST_P(TransitionConditions, FireOnlyWhenTheyHold) {
    const ConditionCase& c = GetParam();
    AnimatorController animator;
    const ParameterId p = animator.add_parameter("p", c.kind);
    const StateId from = animator.add_state("From", 1.0f, true);
    const StateId to = animator.add_state("To", 1.0f, true);
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = {{p, c.mode, c.threshold}};
    // Must stop the test here: with the transition refused, the rows that expect no move would
    // pass without testing anything.
    ASSERT_TRUE(animator.add_transition(t));
    switch (c.kind) {
        case ParameterKind::integer: animator.set_integer(p, static_cast<int>(c.value)); break;
        case ParameterKind::floating: animator.set_float(p, c.value); break;
        case ParameterKind::boolean: animator.set_bool(p, c.value != 0.0f); break;
        // A trigger can be set but has no value to write, so the "not set" row leaves it alone.
        case ParameterKind::trigger:
            if (c.value != 0.0f) animator.set_trigger(p);
            break;
    }
    animator.update(kFrame);
    EXPECT_EQ(animator.is_in_state(to), c.fires) << c.name;
}

// The rows with value and threshold both 2 fix the edge: greater and less are strict, so neither
// fires on an equal value.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionConditions,
    ::testing::Values(ConditionCase{"int equals, equal", ParameterKind::integer, ConditionMode::equals, 2, 2, true},
                      ConditionCase{"int equals, other", ParameterKind::integer, ConditionMode::equals, 2, 1, false},
                      ConditionCase{"int not-equals, other", ParameterKind::integer, ConditionMode::not_equals, 2, 3,
                                    true},
                      ConditionCase{"int not-equals, equal", ParameterKind::integer, ConditionMode::not_equals, 2, 2,
                                    false},
                      ConditionCase{"int greater, above", ParameterKind::integer, ConditionMode::greater, 2, 3, true},
                      ConditionCase{"int greater, equal", ParameterKind::integer, ConditionMode::greater, 2, 2, false},
                      ConditionCase{"int less, below", ParameterKind::integer, ConditionMode::less, 2, 1, true},
                      ConditionCase{"int less, equal", ParameterKind::integer, ConditionMode::less, 2, 2, false},
                      ConditionCase{"float greater", ParameterKind::floating, ConditionMode::greater, 0.5f, 0.6f, true},
                      ConditionCase{"float less", ParameterKind::floating, ConditionMode::less, 0.5f, 0.6f, false},
                      ConditionCase{"bool true, set", ParameterKind::boolean, ConditionMode::is_true, 0, 1, true},
                      ConditionCase{"bool true, clear", ParameterKind::boolean, ConditionMode::is_true, 0, 0, false},
                      ConditionCase{"bool false, clear", ParameterKind::boolean, ConditionMode::is_false, 0, 0, true},
                      ConditionCase{"bool false, set", ParameterKind::boolean, ConditionMode::is_false, 0, 1, false},
                      ConditionCase{"trigger set", ParameterKind::trigger, ConditionMode::trigger, 0, 1, true},
                      ConditionCase{"trigger not set", ParameterKind::trigger, ConditionMode::trigger, 0, 0, false}),
    CaseName{});

TEST(AnimatorController, ExitTimeWaitsForTheClip) {
    AnimatorController animator;
    const ParameterId go = animator.add_parameter("go", ParameterKind::boolean);
    const StateId once = animator.add_state("Once", 1.0f, false);
    const StateId loop = animator.add_state("Loop", 1.0f, true);
    const StateId end = animator.add_state("End", 1.0f, true);
    // Has no condition, so reaching the exit time is all it takes to leave "Once".
    Transition after_once;
    after_once.from = once;
    after_once.to = loop;
    after_once.exit_time = 0.75f;
    animator.add_transition(after_once);
    Transition out_of_loop;
    out_of_loop.from = loop;
    out_of_loop.to = end;
    out_of_loop.conditions = {{go, ConditionMode::is_true}};
    out_of_loop.exit_time = 0.5f;
    animator.add_transition(out_of_loop);

    // 0.5 of the 1 s clip is short of 0.75. The next 0.25 s lands exactly on the exit point, so
    // "Loop" starts with no time left over and the sums below stay exact.
    run(animator, 0.5f);
    EXPECT_TRUE(animator.is_in_state(once));
    run(animator, 0.25f);
    EXPECT_TRUE(animator.is_in_state(loop)) << "left at 75 % of the clip";

    run(animator, 0.75f);  // past the loop's exit point, but "go" is clear
    animator.set_bool(go, true);
    // "Loop" goes from 0.75 to 1.25 here. Its exit points are 0.5, 1.5, 2.5 and so on; the first
    // went by with "go" clear, so the flag has to wait for 1.5, which the following 0.25 s
    // reaches.
    run(animator, 0.5f);
    EXPECT_TRUE(animator.is_in_state(loop)) << "a looping state waits for its exit point to come round";
    run(animator, 0.25f);
    EXPECT_TRUE(animator.is_in_state(end)) << "left at 1.5 loops";
}

// A clip that plays once leaves at its exit time on the very frame the clip reaches it, or on
// the first update after its condition comes true when that is later.
TEST(AnimatorController, ExitTimeOfAOnceClipIsMetOnTime) {
    // The clip lasts 64 frames and the exit time is 0.5, so the exit point is frame 32.
    struct Case {
        const char* name;
        int condition_at_frame;  // frames of 1/64 s into the clip
        int leaves_at_frame;
    };
    const Case cases[] = {{"condition from the start", 0, 32},
                          {"condition just before the exit", 31, 32},
                          {"condition after the exit", 40, 41}};
    for (const Case& c : cases) {
        AnimatorController animator;
        const ParameterId go = animator.add_parameter("go", ParameterKind::boolean);
        const StateId once = animator.add_state("Once", 1.0f, false);
        const StateId after = animator.add_state("After", 1.0f, true);
        Transition out;
        out.from = once;
        out.to = after;
        out.conditions = {{go, ConditionMode::is_true}};
        out.exit_time = 0.5f;
        animator.add_transition(out);
        // Stays -1 if the state is not left within the 64 frames of the clip, which matches no
        // row.
        int left = -1;
        for (int frame = 1; frame <= 64 && left < 0; ++frame) {
            // frame - 1 is the number of updates already done. A condition at 31 is set just
            // before update 32, which brings the clip to 0.5 and leaves; one at 40 is seen by
            // update 41.
            if (frame - 1 == c.condition_at_frame) animator.set_bool(go, true);
            animator.update(kFrame);
            if (animator.is_in_state(after)) left = frame;
        }
        EXPECT_EQ(left, c.leaves_at_frame) << c.name;
    }
}

TEST(AnimatorController, CrossFadeBlendsThenSettles) {
    AnimatorController animator;
    const ParameterId go = animator.add_parameter("go", ParameterKind::trigger);
    const StateId a = animator.add_state("A", 1.0f, true);
    const StateId b = animator.add_state("B", 1.0f, true);
    Transition t;
    t.from = a;
    t.to = b;
    t.conditions = {{go, ConditionMode::trigger}};
    t.duration = 0.5f;
    animator.add_transition(t);

    run(animator, 0.25f);
    animator.set_trigger(go);
    // Starts the fade without adding to it, so the next 0.25 s gives a weight of 0.25 / 0.5 = 0.5.
    // The old state's clock does take this frame, hence the extra kFrame in its expected time.
    animator.update(kFrame);
    ASSERT_TRUE(animator.is_in_state(b));
    EXPECT_TRUE(animator.in_transition());
    EXPECT_EQ(animator.previous_state(), a);
    run(animator, 0.25f);
    EXPECT_NEAR(animator.fade_weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(animator.previous_normalized_time(), 0.25f + kFrame + 0.25f, 1e-5f) << "the old state plays on";
    // Brings the fade to its full 0.5 s. From then on the old state no longer counts and the
    // weight rests at 1.
    run(animator, 0.25f);
    EXPECT_FALSE(animator.in_transition());
    EXPECT_FLOAT_EQ(animator.fade_weight(), 1.0f);

    // Takes effect at the call: the target is current at once with weight 0, and later updates
    // would raise it.
    animator.crossfade(a, 0.25f);
    EXPECT_TRUE(animator.is_in_state(a));
    EXPECT_FLOAT_EQ(animator.fade_weight(), 0.0f);
}

TEST(AnimatorController, AnyStateSkipsItselfUnlessAllowed) {
    AnimatorController animator;
    // The default of 1 makes the parameter true from the start, so the condition holds at every
    // update.
    const ParameterId on = animator.add_parameter("on", ParameterKind::boolean, 1.0f);
    animator.add_state("Start", 1.0f, true);
    const StateId target = animator.add_state("Target", 1.0f, true);
    // With `from` left unset the transition starts from whatever state is current, "Target"
    // included.
    Transition t;
    t.to = target;
    t.conditions = {{on, ConditionMode::is_true}};
    animator.add_transition(t);

    animator.update(kFrame);
    ASSERT_TRUE(animator.is_in_state(target));
    // The condition still holds in these 32 frames. If the transition fired into its own target
    // the clock would go back each time and never reach 0.5.
    run(animator, 0.5f);
    EXPECT_FLOAT_EQ(animator.state_time(), 0.5f) << "not restarted every frame";
}

// The way out of a state is tested at the first update in it even when no parameter has
// changed since the animator last found nothing to fire.
TEST(AnimatorController, AStateEnteredFromCodeTestsItsWayOut) {
    struct Entry {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*enter)(AnimatorController&, StateId);
    };
    const Entry entries[] = {
        {"play", [](AnimatorController& a, StateId s) { a.play(s); }},
        {"crossfade", [](AnimatorController& a, StateId s) { a.crossfade(s, 0.25f); }},
    };
    for (const Entry& entry : entries) {
        AnimatorController animator;
        // True from the start and not written again, so no parameter change can prompt the
        // animator to look at its transitions after it has entered "Ready".
        const ParameterId go = animator.add_parameter("go", ParameterKind::boolean, 1.0f);
        animator.add_state("Waiting", 1.0f, true);
        const StateId ready = animator.add_state("Ready", 1.0f, true);
        const StateId gone = animator.add_state("Gone", 1.0f, true);
        Transition out;
        out.from = ready;
        out.to = gone;
        out.conditions = {{go, ConditionMode::is_true}};
        animator.add_transition(out);
        run(animator, 0.5f);  // nothing leads out of "Waiting"
        entry.enter(animator, ready);
        // For the crossfade entry the 0.25 s fade has barely begun, so this also shows that a
        // state can be left while it is still fading in.
        animator.update(kFrame);
        EXPECT_TRUE(animator.is_in_state(gone)) << entry.name;
    }
}

TEST(AnimatorController, ResetRestoresDefaults) {
    AnimatorController animator;
    animator.add_parameter("n", ParameterKind::integer, 4.0f);
    animator.add_state("First", 1.0f, true);
    const StateId second = animator.add_state("Second", 1.0f, true);
    animator.set_integer("n", 9);
    animator.play(second);
    run(animator, 0.5f);
    // Puts back both halves of the state at the call: "n" returns from 9 to its default of 4, and
    // the animator returns to its first state at time 0.
    animator.reset();
    EXPECT_EQ(animator.current_state_name(), "First");
    EXPECT_FLOAT_EQ(animator.state_time(), 0.0f);
    EXPECT_EQ(animator.get_integer("n"), 4);
}

TEST(AnimatorController, UnknownOrMistypedParameterWarnsOnce) {
    AnimatorController animator{"Soldier(Clone)"};
    SoldierPose::build_controller(animator);
    LogCapture log;
    // "Speed" does not exist and is used six times, by a write and a read in each round;
    // "AnimState" exists but is an integer, and is written as a boolean three times. Each mistake
    // gives one line.
    for (int i = 0; i < 3; ++i) {
        animator.set_integer("Speed", 2);
        animator.set_bool("AnimState", true);
        EXPECT_EQ(animator.get_integer("Speed"), 0);
    }
    EXPECT_EQ(log.count("\"Speed\""), 1);
    EXPECT_EQ(log.count("\"AnimState\""), 1);
    EXPECT_TRUE(log.contains("Soldier(Clone)")) << "the warning names the animator";
    EXPECT_EQ(animator.get_integer("AnimState"), 0) << "the mistyped write was ignored";
    EXPECT_EQ(animator.current_state_name(), "Idle");

    animator.set_float("AnimState", 1.0f);
    EXPECT_EQ(log.count("\"AnimState\""), 2) << "a different wrong kind is its own fault";
    // One line for "Speed" and two for "AnimState", as boolean and as float.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(AnimatorController, BadTransitionsAreLeftOutWithAnError) {
    AnimatorController animator{"door"};
    const ParameterId open = animator.add_parameter("open", ParameterKind::boolean);
    const StateId shut = animator.add_state("Shut", 1.0f, true);
    const StateId wide = animator.add_state("Wide", 1.0f, true);
    LogCapture log;

    Transition wrong_kind;
    wrong_kind.from = shut;
    wrong_kind.to = wide;
    // A boolean can be tested for true or false but not for equality with a number, so the
    // transition is refused when it is added, not when it is tested.
    wrong_kind.conditions = {{open, ConditionMode::equals, 1.0f}};
    EXPECT_FALSE(animator.add_transition(wrong_kind));
    EXPECT_TRUE(log.contains("\"open\"")) << log.lines().back().text;
    EXPECT_TRUE(log.contains("\"Shut\""));

    Transition no_state;
    // Only two states were added, so this id names none of them.
    no_state.to = StateId{9};
    EXPECT_FALSE(animator.add_transition(no_state));
    EXPECT_EQ(log.lines().size(), 2u);

    // Shows that refused means not stored: with "open" true the first transition would have had
    // its chance, yet the door stays shut.
    animator.set_bool(open, true);
    animator.update(kFrame);
    EXPECT_TRUE(animator.is_in_state(shut));
}

}  // namespace
}  // namespace rl
