// Immediate-mode buttons report a click once, on release inside the button the pointer went
// down on, from mouse or finger, headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/immediate/immediate_gui.h"
#include "tests/ui/immediate/gui_test_support.h"

namespace rl {
namespace {

// Drives buttons through short pointer stories and checks in which frame, and how often,
// gui.button() returns true. A test gives the rig's probe a lambda that draws the buttons, injects
// input, then runs the engine frame that draws them, so input has to come before the frame meant
// to see it. The lambdas capture the test's locals by reference, which is how results get back to
// the checks. The button spans 100..300 by 100..180.
constexpr GuiRect kButton{100, 100, 200, 80};  // design pixels, top-left origin
constexpr Vec2 kInside{150, 120};
constexpr Vec2 kInsideToo{290, 170};
constexpr Vec2 kOutside{400, 120};

/// One step of a pointer story: where it is, whether it is down after the step.
struct Step {
    Vec2 at;
    bool down;
};

struct ClickCase {
    std::string name;
    std::vector<Step> steps;  // one frame each
    std::vector<int> clicks;  // frames (0-based) that report a click
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class GuiClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(GuiClick, ReportsOnReleaseInsideTheButtonItWentDownOn) {
    test::GuiRig rig;
    bool clicked = false;
    // Assigned rather than accumulated, so after a frame it holds that frame's answer alone.
    rig.probe->draw = [&](Gui& gui) { clicked = gui.button(kButton, "Back"); };
    std::vector<int> clicks;
    bool down = false;
    for (std::size_t frame = 0; frame < GetParam().steps.size(); ++frame) {
        const Step& step = GetParam().steps[frame];
        // The button event is injected on a change of state, not for each step; a step that keeps
        // the state just moves the mouse. Both press() and release() move the pointer first, so
        // the change happens at the step's own point.
        if (step.down != down) step.down ? rig.press(step.at) : rig.release(step.at);
        else rig.point(step.at);
        down = step.down;
        rig.engine->frame();
        if (clicked) clicks.push_back(static_cast<int>(frame));
    }
    EXPECT_EQ(clicks, GetParam().clicks);
}

// In slid_out_and_back the press lands inside at frame 0, leaves at 1, returns at 2 and is
// released at 3, so the list is {3}: leaving does not cancel the press.
INSTANTIATE_TEST_SUITE_P(
    Pointer, GuiClick,
    ::testing::Values(
        ClickCase{"released_inside", {{kInside, true}, {kInside, true}, {kInsideToo, false}, {kInside, false}}, {2}},
        ClickCase{"released_outside", {{kInside, true}, {kOutside, true}, {kOutside, false}}, {}},
        ClickCase{"went_down_outside", {{kOutside, true}, {kInside, true}, {kInside, false}}, {}},
        ClickCase{"slid_out_and_back", {{kInside, true}, {kOutside, true}, {kInsideToo, true}, {kInsideToo, false}}, {3}},
        ClickCase{"two_presses", {{kInside, true}, {kInside, false}, {kInside, true}, {kInside, false}}, {1, 3}},
        ClickCase{"hovering_only", {{kInside, false}, {kInsideToo, false}}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(GuiClickTest, PressAndReleaseWithinOneFrameIsOneClick) {
    test::GuiRig rig;
    int clicks = 0;
    rig.probe->draw = [&](Gui& gui) { clicks += gui.button(kButton, "OK") ? 1 : 0; };
    rig.press(kInside);
    rig.release(kInside);
    // Both events are queued before the first frame; the two further frames show that the click is
    // not reported again.
    rig.engine->run_frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(GuiClickTest, FingerClicksLikeTheMouse) {
    test::GuiRig rig;
    int clicks = 0;
    rig.probe->draw = [&](Gui& gui) { clicks += gui.button(kButton, "OK") ? 1 : 0; };
    // Touches are injected with a bottom-left origin, so y is flipped against the default 800 high
    // screen: kInside (150, 120) becomes (150, 680).
    const auto screen = [](Vec2 at) { return Vec2(at.x, 800 - at.y); };
    rig.input().inject_touch(0, TouchPhase::began, screen(kInside));
    rig.engine->frame();
    rig.input().inject_touch(0, TouchPhase::ended, screen(kInsideToo));
    rig.engine->frame();
    rig.engine->frame();
    EXPECT_EQ(clicks, 1);
}

TEST(GuiClickTest, OverlappingButtonsGiveThePressToTheFirstDrawn) {
    test::GuiRig rig;
    int first = 0;
    int second = 0;
    rig.probe->draw = [&](Gui& gui) {
        first += gui.button(kButton, "first") ? 1 : 0;
        second += gui.button(kButton, "second") ? 1 : 0;
    };
    rig.press(kInside);
    rig.engine->frame();
    rig.release(kInside);
    rig.engine->frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(GuiClickTest, HeldButtonShowsItsPressedBackground) {
    test::GuiRig rig;
    rig.probe->draw = [&](Gui& gui) { gui.button(kButton, "Back"); };
    ImmediateGui& system = rig.engine->system<ImmediateGui>();
    rig.engine->frame();
    EXPECT_EQ(system.commands().at(0).picture, "button");
    rig.press(kInside);
    rig.engine->frame();
    EXPECT_EQ(system.commands().at(0).picture, "button_pressed");
    // Moves without releasing: x = 400 is past the right edge at 300, so the picture changes back
    // although the mouse is still down.
    rig.point(kOutside);
    rig.engine->frame();
    EXPECT_EQ(system.commands().at(0).picture, "button") << "slid off: no longer pressed";
}

}  // namespace
}  // namespace rl
