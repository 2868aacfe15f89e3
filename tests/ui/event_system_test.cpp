// Pointer and focus input through the event system: clicks reach the top-most element, a drag
// is no click, a press on the interface is the interface's, the keys move the focus, and
// automation presses only what a player could.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/ui_types.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_input_rig.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemTest : public UiInputRig {
protected:
    // Runs before each test body, so the rig's types are known before a test uses them.
    EventSystemTest() { register_rig_types(); }
};

// Back spans (100, 100)–(300, 200) and Front (150, 120)–(350, 220). Front was made later, so it
// lies on top where they overlap.
TEST_F(EventSystemTest, AClickReachesTheTopMostButtonOnly) {
    button("Back", {100, 100}, {200, 100});
    button("Front", {150, 120}, {200, 100});
    click({200, 150});  // on both
    click({120, 110});  // on the back one only
    click({600, 600});  // on nothing
    EXPECT_THAT(log->calls, ElementsAre("clicked Front", "clicked Back"));
}

TEST_F(EventSystemTest, AClickCountsOnlyWhenReleasedOverTheButtonItPressed) {
    button("Play", {100, 100}, {200, 100});
    mouse_to({150, 150});
    frame();
    // Moving, pressing, sliding and releasing each get their own frame, so the event system sees
    // the press begin on the button and end away from it.
    mouse_button(true);
    frame();
    mouse_to({500, 500});
    frame();
    mouse_button(false);
    frame();
    EXPECT_THAT(log->calls, IsEmpty());
}

TEST_F(EventSystemTest, ATapOnADisabledButtonDoesNothingButStillBelongsToTheInterface) {
    Button& b = button("Play", {100, 100}, {200, 100});
    b.set_interactable(false);
    input().inject_touch(3, TouchPhase::began, {150, 150});
    frame();
    // The pointer counts as consumed while the finger is down, although the button ignores it, so
    // the world does not react to the same tap. The end of the touch clears it.
    EXPECT_TRUE(events().consumed_pointer(3));
    EXPECT_TRUE(events().pointer_over_ui(3));
    touch(3, TouchPhase::ended, {150, 150});
    EXPECT_FALSE(events().consumed_pointer(3));
    EXPECT_THAT(log->calls, IsEmpty());
}

/// Hears only the press, as a dial that turns under the finger does.
class PressProbe : public Component, public PointerHandler {
public:
    std::vector<Vec2> presses;
    // Asks for the press alone, so no release or click is needed for the handler to be called.
    unsigned pointer_events() const override { return PointerEvent::down; }
    void on_pointer_down(const PointerEventData& data) override { presses.push_back(data.position); }
};

TEST_F(EventSystemTest, AHandlerOfThePressAloneHearsItWhereverOnItTheFingerLands) {
    Object& dial = image("Zoom Dial", {900, 100}, {200, 200}).object();
    auto& probe = dial.add_component<PressProbe>();
    image("Mark", {50, 50}, {20, 20}, &dial);  // a child's press goes up to the dial
    // Lands on the mark, which spans (950, 150)–(970, 170) and has no handler of its own. The
    // later touch at (1000, 250) lands on the dial itself.
    touch(2, TouchPhase::began, {960, 160});
    touch(2, TouchPhase::ended, {960, 160});
    touch(4, TouchPhase::began, {1000, 250});
    // Two entries for three events: the end of the first touch adds nothing.
    EXPECT_EQ(probe.presses, (std::vector<Vec2>{{960, 160}, {1000, 250}}));
}

// Being over the interface and belonging to it are separate: the first follows the pointer's
// present place, the second is settled where the press began.
TEST_F(EventSystemTest, APressBesideTheInterfaceIsLeftToTheWorld) {
    button("Play", {100, 100}, {200, 100});
    mouse_to({700, 400});
    mouse_button(true);
    frame();
    EXPECT_FALSE(events().pointer_over_ui());
    EXPECT_FALSE(events().consumed_pointer());
    mouse_to({150, 150});  // sliding onto the button does not make the press the interface's
    frame();
    EXPECT_FALSE(events().consumed_pointer());
    EXPECT_TRUE(events().pointer_over_ui());
}

TEST_F(EventSystemTest, ACapturedMousePressesNothingUntilItIsLetGo) {
    button("Play", {100, 100}, {200, 100});
    // The same click is made twice at the same place, so the capture is the only difference
    // between the two results.
    input().set_mouse_captured(true);
    click({200, 150});
    EXPECT_FALSE(events().pointer_over_ui()) << "its hidden pointer is over nothing";
    EXPECT_THAT(log->calls, IsEmpty());
    input().set_mouse_captured(false);
    click({200, 150});
    EXPECT_THAT(log->calls, ElementsAre("clicked Play"));
}

TEST_F(EventSystemTest, TintsFollowHoverPressAndInteractable) {
    Button& b = button("Play", {100, 100}, {200, 100});
    b.normal_color = Vec4(1.0f);
    b.highlighted_color = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
    b.pressed_color = Vec4(0.25f, 0.25f, 0.25f, 1.0f);
    b.disabled_color = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
    auto* graphic = b.get_component<ui::Image>();
    // The tint is multiplied with this colour channel by channel, so pure red keeps green and blue
    // at 0 and shows the tint in red and alpha.
    graphic->set_color({1.0f, 0.0f, 0.0f, 1.0f});  // its own colour, which the tints multiply
    frame();
    EXPECT_EQ(graphic->color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    mouse_to({150, 150});
    frame();
    EXPECT_EQ(graphic->color, Vec4(0.5f, 0.0f, 0.0f, 1.0f));
    mouse_button(true);
    frame();
    // Worked from the graphic's own colour, not from the last tint: 1 × 0.25 is 0.25, whereas
    // building on the highlighted 0.5 would give 0.125.
    EXPECT_EQ(graphic->color, Vec4(0.25f, 0.0f, 0.0f, 1.0f));
    mouse_button(false);
    // Released and moved away before the same frame, so the tint goes straight from pressed to
    // normal.
    mouse_to({700, 700});
    frame();
    EXPECT_EQ(graphic->color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    b.set_interactable(false);
    frame();
    // The disabled tint is white at half alpha, so only the alpha changes.
    EXPECT_EQ(graphic->color, Vec4(1.0f, 0.0f, 0.0f, 0.5f));
}

// ---- focus ----

class FocusTest : public EventSystemTest {
protected:
    // Four buttons made in the order that Tab follows. y grows upwards, so Play and Shop at 500
    // are above Options and Back at 300. Back alone answers the back keys.
    FocusTest() {
        //  [Play] [Shop]
        //  [Options]      [Back]
        button("Play", {100, 500}, {200, 80});
        button("Shop", {400, 500}, {200, 80});
        button("Options", {100, 300}, {200, 80});
        button("Back", {900, 300}, {200, 80}).back_button = true;
        frame();
    }
    // The name of the focused object, or "none" when nothing has the focus.
    std::string focused() { return events().selected() ? events().selected()->object().name() : "none"; }
};

TEST_F(FocusTest, TabArrowsAndThePadMoveTheFocusAndEnterPresses) {
    key("tab");
    EXPECT_EQ(focused(), "Play");
    key("right");
    EXPECT_EQ(focused(), "Shop");
    // From Shop both lower buttons are 200 pixels down, but Options is 300 pixels to the side and
    // Back 500, so Options is the nearer.
    key("pad dpdown");
    EXPECT_EQ(focused(), "Options");
    key("tab");
    EXPECT_EQ(focused(), "Back");
    key("tab");
    EXPECT_EQ(focused(), "Play") << "Tab wraps round";
    // Play to Options, which Enter and the pad's A then press once each.
    key("down");
    key("return");
    key("pad a");
    EXPECT_THAT(log->calls, ElementsAre("clicked Options", "clicked Options"));
}

TEST_F(FocusTest, EscapeAndBPressTheBackButtonThatShows) {
    // Injected by hand so that went_back() can be read in the frame of the press itself.
    input().inject_key("escape", true);
    frame();
    EXPECT_TRUE(events().went_back()) << "so the window leaves this Escape alone";
    // The key has to go up before the second Escape can count as a new press.
    input().inject_key("escape", false);
    key("pad b");
    EXPECT_THAT(log->calls, ElementsAre("clicked Back", "clicked Back"));
    // With the only back button hidden, Escape has nothing to press: went_back() stays false and
    // the log keeps its two entries.
    scene().find("Canvas/Back")->set_active(false);
    input().inject_key("escape", true);
    frame();
    EXPECT_FALSE(events().went_back());
    EXPECT_EQ(log->calls.size(), 2u);
}

// No object is tagged Player here, which is what makes it a menu. During play the same key does
// press the back button.
TEST_F(FocusTest, OnTheMenusAGamepadsStartIsNoBackButton) {
    key("pad start");
    EXPECT_THAT(log->calls, IsEmpty());
}

TEST_F(FocusTest, APromptsOwnBackButtonGoesBeforeTheOneItCovers) {
    // The prompt's shade covers the panel's Back, which stands lower on the screen.
    Object& prompt = image("Prompt", {0, 0}, {1280, 800}).object();
    // Both buttons are marked as back buttons. The prompt spans the whole 1280 × 800, so the
    // panel's Back is covered and Close, which lies on the prompt, is chosen.
    button("Close", {600, 500}, {80, 80}, &prompt).back_button = true;
    frame();
    key("escape");
    EXPECT_THAT(log->calls, ElementsAre("clicked Close"));
    prompt.set_active(false);
    key("escape");
    EXPECT_THAT(log->calls, ElementsAre("clicked Close", "clicked Back")) << "the panel's Back once the prompt is gone";
}

TEST_F(FocusTest, DuringPlayTheKeysStayWithThePlayerButEscapeStillGoesBack) {
    // An object with this tag is what makes the event system treat the scene as play and leave
    // Tab, Enter and the pad's B alone.
    scene().create_object("Player").set_tag("Player");
    key("tab");
    key("return");
    key("pad b");  // the player's crouch
    EXPECT_EQ(focused(), "none");
    EXPECT_THAT(log->calls, IsEmpty());
    key("escape");  // the pause button, in a mission
    key("pad start");
    // One entry for Escape and one for the pad's Start; the earlier keys added none.
    EXPECT_THAT(log->calls, ElementsAre("clicked Back", "clicked Back"));
    // A time scale of 0 gives the keys back to the interface although the player is still there.
    engine.time().set_time_scale(0.0f);  // behind a pause panel the interface has them again
    key("tab");
    EXPECT_EQ(focused(), "Play");
}

TEST_F(FocusTest, AFocusedButtonThatIsHiddenIsNoLongerPressed) {
    key("tab");
    // Hidden while it has the focus: Enter must not reach it, and the focus is dropped rather than
    // kept for its return.
    scene().find("Canvas/Play")->set_active(false);
    key("return");
    EXPECT_THAT(log->calls, IsEmpty());
    EXPECT_EQ(focused(), "none");
}

// ---- automation ----

TEST_F(EventSystemTest, PressRefusesWhatAPlayerCouldNotPressAndSaysWhy) {
    Button& play = button("Play", {100, 100}, {200, 100});
    // A plain rectangle with no button of its own, so pressing it has to find the button among its
    // parents.
    Object& label = rect_object("Label", {10, 10}, {50, 20}, &play.object());
    Button& locked = button("Locked", {400, 100}, {200, 100});
    locked.interactable = false;
    Button& hidden = button("Hidden", {700, 100}, {200, 100});
    hidden.object().set_active(false);
    Button& under = button("Under", {100, 400}, {200, 100});
    // Made after Under and spanning (50, 350)–(450, 650), so it hides all of that button at (100,
    // 400)–(300, 500). Play and Locked end at y 200 and stay clear.
    image("Panel", {50, 350}, {400, 300});
    frame();

    // The result converts to true on success and carries a reason when the press is refused.
    EXPECT_TRUE(events().press(label)) << "a label presses the button it sits on";
    EXPECT_EQ(events().press(locked.object()).reason, "not interactable");
    EXPECT_EQ(events().press(hidden.object()).reason, "hidden");
    EXPECT_EQ(events().press(under.object()).reason, "covered by Canvas/Panel");
    // The refused presses must not have called their methods, so Play's click is the only entry.
    EXPECT_THAT(log->calls, ElementsAre("clicked Play"));
}

TEST_F(EventSystemTest, ButtonsBoundInASceneFileCallTheirMethods) {
    TempFolder folder;
    // With anchors and pivot at 0, the button's lower left corner is at (100, 100) and it reaches
    // to (300, 200), so the click below at (150, 150) is on it.
    const auto file = folder.write("menu.scene.json", R"({"objects": [
        {"name": "Log", "components": [{"type": "CallLog"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                 "anchored_position": [100, 100], "size_delta": [200, 100]},
                {"type": "Image", "color": [0.2, 0.4, 0.2, 1]},
                {"type": "Button", "on_click": [{"target": "Log", "method": "clicked", "argument": "play"}]}]}]}]})");
    // Needed before loading, since the scene file names its components by type.
    register_ui_types();
    engine.scenes().load_now(file.string());
    click({150, 150});
    // Reads the log object that came with the scene file, not the rig's own. The small "play" is
    // the argument from the file, not the button's name "Play".
    EXPECT_THAT(engine.find("Log")->get_component<CallLog>()->calls, ElementsAre("clicked play"));
}

}  // namespace
}  // namespace rl::test
