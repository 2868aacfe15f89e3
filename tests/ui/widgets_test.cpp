// Toggles, sliders, scroll views and 2D collider distance driven through the event system with
// injected mouse and touches, headless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/ui/animator_rect_poses.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/ui/ui_input_rig.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives widgets through injected input and whole frames, then checks their state and the calls
// they sent out. WidgetTest routes a widget's change event into the rig's shared call log, so a
// test can compare the exact sequence of entries. SliderTest and ScrollViewTest build a ready
// widget on top of it in their constructors. Settings and layout need a frame before input is
// aimed at them. The plain box distance cases need no rig and call the function directly.
class WidgetTest : public UiInputRig {
protected:
    // Base constructors run first, so the types are registered before a derived fixture's
    // constructor adds its widgets.
    WidgetTest() { register_rig_types(); }
    // Entries read "changed" and the new value: true or false for a toggle, six decimals for a
    // slider, as std::to_string prints them.
    void bind_changed(UiEvent& event) { event.add_call({log->object(), "", "changed", {}, {}}); }
};

TEST_F(WidgetTest, AToggleFlipsOnEachClickAndShowsItsMarkWhileOn) {
    Object& box = image("Music", {100, 100}, {60, 60}).object();
    ui::Image& mark = image("Check", {10, 10}, {40, 40}, &box);
    Toggle& toggle = box.add_component<Toggle>();
    toggle.graphic = &mark;
    bind_changed(toggle.on_value_changed);
    frame();
    // The toggle was never set, so this also fixes its default as on; that is why the first click
    // logs false.
    EXPECT_TRUE(mark.enabled());
    click({130, 130});
    EXPECT_FALSE(toggle.is_on);
    EXPECT_FALSE(mark.enabled());
    click({130, 130});
    // The second click left the toggle on, so this does change the value, yet the log must still
    // hold just the two clicks.
    toggle.set_is_on_without_notify(false);
    EXPECT_THAT(log->calls, ElementsAre("changed false", "changed true"));
}

// The value range is left to each test, which sets it before running the first frame.
class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        // A 400-unit track from x 100 with a fill and a handle inside it.
        Object& body = rect_object("Sensitivity", {100, 100}, {400, 40});
        body.add_component<ui::Image>();
        Object& track = rect_object("Track", {0, 0}, {400, 40}, &body);
        // The fill needs no size of its own: the slider places fill and handle through their
        // anchors, at the value's share of the range.
        fill = &image("Fill", {0, 0}, {0, 0}, &track);
        handle = rect_object("Handle", {0, 0}, {20, 40}, &track).get_component<UiRect>();
        slider = &body.add_component<Slider>();
        slider->fill_rect = fill->get_component<UiRect>();
        slider->handle_rect = handle;
        bind_changed(slider->on_value_changed);
    }
    // Plain pointers into the scene, whose objects own the components; the fixture frees nothing.
    ui::Image* fill = nullptr;
    UiRect* handle = nullptr;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, APressSetsTheValueWhereItLandsAndADragFollows) {
    slider->min_value = 0.0f;
    slider->max_value = 2.0f;
    frame();
    touch(0, TouchPhase::began, {200, 120});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_FLOAT_EQ(fill->get_component<UiRect>()->anchor_max.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchor_min.x, 0.25f);
    // x 400 is (400 - 100) / 400 = 0.75 of the track, which on a range of 0 to 2 gives 1.5.
    touch(0, TouchPhase::moved, {400, 125});
    touch(0, TouchPhase::moved, {900, 125});  // past the end
    touch(0, TouchPhase::ended, {900, 125});
    EXPECT_FLOAT_EQ(slider->value, 2.0f);
    // Four touches leave three entries: the lift at x 900 repeats the clamped value 2, and an
    // unchanged value is not reported.
    EXPECT_THAT(log->calls, ElementsAre("changed 0.500000", "changed 1.500000", "changed 2.000000"));
}

TEST_F(SliderTest, WholeNumbersRoundAndTheArrowsStepTheFocusedSlider) {
    slider->min_value = 1.0f;
    slider->max_value = 10.0f;
    slider->whole_numbers = true;
    frame();
    click({270, 120});  // 0.425 along: 4.825
    EXPECT_FLOAT_EQ(slider->value, 5.0f);
    // The click above also gave the slider the focus, without which the keys would not reach it.
    // Two steps up and one down take 5 to 6.
    key("right");
    key("right");
    key("left");
    EXPECT_FLOAT_EQ(slider->value, 6.0f);
    slider->set_value(42.0f);
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
}

// A list 300 high with ten items 100 high, their buttons under the pointer.
class ScrollViewTest : public WidgetTest {
protected:
    ScrollViewTest() {
        Object& list = image("List", {100, 100}, {200, 300}).object();
        Object& content_object = scene().create_object("Content", &list);
        content = &content_object.add_component<UiRect>();
        // Anchors and pivot on the top edge make anchored y the scrolled distance. The zero in
        // size_delta.x leaves the content as wide as the list.
        content->anchor_min = {0.0f, 1.0f};
        content->anchor_max = {1.0f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        content->size_delta = {0.0f, 1000.0f};
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Item " + std::to_string(i);
            Button& item = button(name.c_str(), {0, 0}, {200, 100}, &content_object);
            UiRect& r = *item.get_component<UiRect>();
            r.anchor_min = r.anchor_max = {0.0f, 1.0f};
            r.pivot = {0.0f, 1.0f};
            // Item i hangs 100 * i below the content's top, so at rest Item 0 covers screen y 300
            // to 400 and Item 2 covers 100 to 200.
            r.anchored_position = {0.0f, -100.0f * i};
        }
        view = &list.add_component<ScrollView>();
        view->content = content;
        view->horizontal = false;
        // Drags go into the same log as clicks, so one comparison shows which of them a touch
        // became.
        view->on_drag_begun.add_call({log->object(), "", "StartDrag", {}, {}});
        view->on_drag_ended.add_call({log->object(), "", "EndDrag", {}, {}});
        frame();
    }
    /// A finger from `from`, moved by `step` each frame for `frames` frames, lifted where it stops.
    void swipe(Vec2 from, Vec2 step, int frames) {
        touch(1, TouchPhase::began, from);
        for (int i = 1; i <= frames; ++i) touch(1, TouchPhase::moved, from + step * static_cast<float>(i));
        // The lift repeats the last position, so it adds no movement: from y 150, ten steps of 20
        // end and lift at 350.
        touch(1, TouchPhase::ended, from + step * static_cast<float>(frames));
    }
    // 0 at the top of the list, 1000 - 300 = 700 at its end, and negative while it is pulled past
    // the top.
    float y() const { return content->anchored_position.y; }

    UiRect* content = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ATapOnAnItemClicksItButASwipeScrollsTheListInstead) {
    swipe({150, 350}, {0, 3}, 2);  // 6 pixels: under the drag threshold
    EXPECT_THAT(log->calls, ElementsAre("clicked Item 0"));
    EXPECT_EQ(y(), 0.0f);
    log->calls.clear();
    view->inertia = false;  // so it rests where the finger let go
    // The finger travels 200, but the first step of 20 is spent on crossing the threshold, which
    // leaves 180 for the content.
    swipe({150, 150}, {0, 20}, 10);
    EXPECT_THAT(log->calls, ElementsAre("StartDrag", "EndDrag")) << "the item that was pressed is not clicked";
    EXPECT_NEAR(y(), 180.0f, 0.5f) << "the content follows the finger from where the drag began";
}

TEST_F(ScrollViewTest, AReleasedListGlidesOnAndSlowsToAStop) {
    swipe({150, 150}, {0, 20}, 10);
    const float released = y();
    frame(10);
    const float later = y();
    EXPECT_GT(later, released + 50.0f);
    frame(300);
    // An exact zero: the glide has to be cut off at some point, not just shrink towards nothing.
    EXPECT_EQ(view->velocity(), Vec2(0.0f));
    EXPECT_LE(y(), 700.0f) << "and never past its end for good";
    view->inertia = false;
    // Swiping back towards the start keeps the list between its ends, so no spring can move it and
    // any later motion would be leftover glide.
    swipe({150, 150}, {0, -20}, 5);
    const float stopped = y();
    frame(10);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollViewTest, PulledPastItsTopItStretchesAndSpringsBack) {
    swipe({150, 150}, {0, -30}, 8);
    EXPECT_LT(y(), -20.0f);
    // The finger moves 240 down, 210 of it after the first step; content that followed one to one
    // would reach -210.
    EXPECT_GT(y(), -210.0f) << "the stretch is less than the finger moved";
    frame(90);
    EXPECT_EQ(y(), 0.0f);
}

TEST_F(ScrollViewTest, ClampedStopsAtItsEnds) {
    view->movement_type = "clamped";
    swipe({150, 150}, {0, -30}, 8);
    EXPECT_EQ(y(), 0.0f);
    // The finger travels 900, far beyond the 700 there is to scroll, and leaves the list on its
    // way, yet the drag goes on.
    swipe({150, 110}, {0, 60}, 15);
    frame(60);
    EXPECT_EQ(y(), 700.0f);
}

TEST_F(ScrollViewTest, ItemsScrolledOutOfTheViewportCannotBePressed) {
    // Unscrolled, the viewport shows Items 0 to 2. The refused press adds nothing to the log
    // checked at the end.
    EXPECT_EQ(events().press(*scene().find("Canvas/List/Content/Item 5")).reason, "hidden");
    EXPECT_TRUE(events().press(*scene().find("Canvas/List/Content/Item 1")));
    // Normalized y counts from 1 at the top down to 0 at the end, where Items 7 to 9 are in view.
    view->set_normalized_position({0.0f, 0.0f});  // the bottom end
    frame();
    EXPECT_EQ(y(), 700.0f);
    EXPECT_TRUE(events().press(*scene().find("Canvas/List/Content/Item 8")));
    EXPECT_THAT(log->calls, ElementsAre("clicked Item 1", "clicked Item 8"));
}

TEST_F(ScrollViewTest, TheWheelOverTheListScrollsItAndReportsTheNewPosition) {
    bind_changed(view->on_value_changed);
    frame(3);
    EXPECT_THAT(log->calls, IsEmpty()) << "a list standing still reports nothing";
    mouse_to({150, 250});
    input().inject_wheel(-2.0f);
    frame();
    // Two notches down at 20 units each. The event carries the normalized position instead, 1 - 40
    // / 700, about 0.942857.
    EXPECT_EQ(y(), 40.0f);
    EXPECT_THAT(log->calls, ElementsAre("changed " + std::to_string(1.0f - 40.0f / 700.0f)));
}

TEST_F(WidgetTest, AMaskHidesWhatLiesOutsideItFromThePointer) {
    Object& window = rect_object("Window", {100, 100}, {200, 200});
    RectMask& mask = window.add_component<RectMask>();
    button("Inside", {20, 20}, {100, 50}, &window);
    button("Outside", {150, 20}, {100, 50}, &window);  // half past the mask's right edge
    click({150, 140});
    click({280, 140});
    // Outside spans x 250 to 350 and the mask ends at 300: the click at 280 reaches the button,
    // this one does not.
    click({320, 140});
    EXPECT_THAT(log->calls, ElementsAre("clicked Inside", "clicked Outside"));
    mask.set_enabled(false);
    click({320, 140});
    // With the mask off the same click lands, which shows that the mask alone had blocked it.
    EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(WidgetTest, BoxCollidersOnRectsMeasureTheirGapInScreenPixels) {
    ui().set_screen_size({800, 600});  // scale 0.684653: the canvas shrinks, so do the gaps
    Object& marker = rect_object("Marker", {600, 400}, {100, 100});
    Object& button_object = rect_object("Level", {300, 400}, {100, 100});
    for (Object* o : {&marker, &button_object}) {
        // With centred pivots the positions are the boxes' middles: 600 - 300 leaves 300, less two
        // halves of 50, a gap of 200.
        o->get_component<UiRect>()->pivot = Vec2(0.5f);
        o->add_component<BoxCollider2D>().size = {100, 100};
    }
    auto* a = marker.get_component<BoxCollider2D>();
    auto* b = button_object.get_component<BoxCollider2D>();
    frame();
    const float scale = 0.684653f;
    EXPECT_NEAR(collider_distance_2d(a, b).distance, 200.0f * scale, 0.01f);
    // Now 40 apart in x and 30 in y, so the overlaps are 60 and 70; the smaller one, negated, is
    // the distance. No frame runs in between, so the measurement must use the moved rect at once.
    button_object.get_component<UiRect>()->set_anchored_position({560, 430});
    const ColliderDistance2D overlap = collider_distance_2d(a, b);
    EXPECT_TRUE(overlap.is_overlapped);
    EXPECT_NEAR(overlap.distance, -60.0f * scale, 0.01f);
    // Once the frame has passed the lookup finds no collider, and the measurement has to answer
    // with valid unset.
    engine.destroy(*b);
    frame();
    EXPECT_FALSE(collider_distance_2d(a, button_object.get_component<BoxCollider2D>()).valid);
}

TEST(BoxDistance2D, GapsCornersAndOverlaps) {
    using Box = BoxCollider2D::Box;
    // A Box is a centre and half sizes: 5 - 1 - 1 = 3.
    EXPECT_FLOAT_EQ(box_distance_2d(Box{{0, 0}, {1, 1}}, Box{{5, 0}, {1, 1}}), 3.0f);
    EXPECT_FLOAT_EQ(box_distance_2d(Box{{0, 0}, {1, 1}}, Box{{5, 6}, {1, 1}}), 5.0f);  // 3-4-5 past a corner
    // The overlap is 2 - 1.5 = 0.5 in x and 2 - 0.2 = 1.8 in y; the smaller one counts, with a
    // minus sign.
    EXPECT_FLOAT_EQ(box_distance_2d(Box{{0, 0}, {1, 1}}, Box{{1.5f, 0.2f}, {1, 1}}), -0.5f);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(WidgetTest, ASlidingButtonMovesToItsAnimatorsStateAlsoWhileTheGameStandsStill) {
    Object& button = rect_object("Privacy", {-220, 20}, {200, 56});
    // Kept inactive until the preset and poses are filled in, so the components first run with
    // complete settings.
    button.set_active(false);
    Animator& animator = button.add_component<Animator>();
    animator.preset = "slide";
    AnimatorRectPoses& poses = button.add_component<AnimatorRectPoses>();
    poses.states = {"back", "out"};
    // Paired with states by index: "back" rests at x -220 and "out" at x 90.
    poses.positions = {{-220, 20}, {90, 20}};
    button.set_active(true);
    // Game time stops here, so the slide can finish only if it runs on time that ignores the
    // scale.
    engine.time().set_time_scale(0.0f);
    const UiRect& rect = *button.get_component<UiRect>();

    animator.set_bool("move_out", true);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(rect.anchored_position, Vec2(90, 20));
    // Cleared before the other flag is set, so the animator never sees both directions asked for
    // at once.
    animator.set_bool("move_out", false);
    animator.set_bool("move_back", true);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(rect.anchored_position, Vec2(-220, 20));
}

}  // namespace
}  // namespace rl::test
