// The menu's scrolling lists: the spring-back past their ends, the level list that seeks the
// current level, and the one that slides to it in a fixed number of frames.
#include <string>
#include <vector>

#include "game/menus/LevelSelectionScroll.h"
#include "game/menus/ScrollRectSnap_CS.h"
#include "game/menus/ScrollRectSnap_vertical.h"
#include "game/menus/levelSelection_Scroll.h"
#include "game/menus/level_selection_locking.h"
#include "platform/engine/transform.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// A canvas at scale 1 holding a list's content with buttons at the given anchored positions.
class ScrollingList : public MotionTest {
protected:
    // Positions are relative to the content, so the list is moved by moving the content. The
    // default box of zero leaves the buttons without body and collider; only the list that seeks
    // by touch needs them.
    void build(const std::vector<Vec2>& button_positions, Vec2 button_box = Vec2(0.0f)) {
        engine().system<UiSystem>().set_screen_size({1280.0f, 800.0f});
        canvas = &make("Canvas");
        canvas->add_component<Canvas>();
        Object& content_object = make("Content", canvas);
        content = &content_object.add_component<UiRect>();
        for (std::size_t i = 0; i < button_positions.size(); ++i) {
            Object& b = make("B" + std::to_string(i + 1), &content_object);
            b.add_component<UiRect>().set_anchored_position(button_positions[i]);
            if (button_box.x > 0.0f) {
                b.add_component<Rigidbody2D>();
                b.add_component<BoxCollider2D>().set_size(button_box);
            }
            buttons.push_back(&b.add_component<Button>());
        }
    }
    /// An inactive object for a list component, so its fields are set before it opens.
    Object& list_object() {
        Object& list = make("List", canvas);
        list.set_active(false);
        return list;
    }
    std::vector<Ref<Button>> button_refs() const { return {buttons.begin(), buttons.end()}; }
    // The content's anchored position, which is what the lists move: a button at x = 500 is at the
    // centre when this is -500.
    Vec2 at() const { return content->anchored_position; }
    void place(Vec2 p) { content->set_anchored_position(p); }

    Object* canvas = nullptr;
    UiRect* content = nullptr;
    std::vector<Button*> buttons;
};

// The ends are the negated positions of the first and last buttons, here -100 and -500. Content
// outside that range is pulled back, but not while a drag is held.
TEST_F(ScrollingList, AHorizontalListDraggedPastAnEndGlidesBackToIt) {
    build({{100.0f, 0.0f}, {300.0f, 0.0f}, {500.0f, 0.0f}});
    Object& list = list_object();
    auto& snap = list.add_component<ScrollRectSnap_CS>();
    snap.panel = content;
    snap.bttn = button_refs();
    list.set_active(true);

    place({200.0f, 0.0f});
    snap.StartDrag();
    frames(10);
    EXPECT_FLOAT_EQ(at().x, 200.0f) << "a held list is left where the player holds it";

    snap.EndDrag();
    frames(120);
    EXPECT_NEAR(at().x, -100.0f, 0.5f) << "back at the negated first button";

    place({-800.0f, 0.0f});
    frames(120);
    EXPECT_NEAR(at().x, -500.0f, 0.5f) << "back at the negated last button";

    place({200.0f, 0.0f});
    // With time stopped the step is a fixed share: from 200 the way to -100 is 300, a fifth of it
    // is 60, which leaves 140.
    set_time_scale(0.0f);
    frames(1);
    EXPECT_NEAR(at().x, 140.0f, 1e-3f) << "paused, a fifth of the way per frame";
}

struct VerticalCase {
    const char* name;
    float start_y;
    // Equal bounds mean that the content must not move at all.
    float low, high;  // where it comes to rest
};

// The upper end is not negated as in the horizontal list: the pull starts only below the first
// button's own y of -100. So -50 stays where it is, though the negated position would be 100. The
// far end is the negated last button, 500, and 700 comes back to it.
TEST_F(ScrollingList, AVerticalListComparesWithTheFirstButtonsOwnY) {
    build({{0.0f, -100.0f}, {0.0f, -300.0f}, {0.0f, -500.0f}});
    Object& list = list_object();
    auto& snap = list.add_component<ScrollRectSnap_vertical>();
    snap.panel = content;
    snap.bttn = button_refs();
    list.set_active(true);
    // Below the first button's y the pull heads for its negation, 100, but lets go as soon as
    // the content has crossed -100.
    for (const VerticalCase& c : {VerticalCase{"below the first button's y", -150.0f, -100.0f, -80.0f},
                                  VerticalCase{"between the first button's y and its negation", -50.0f, -50.0f, -50.0f},
                                  VerticalCase{"inside the list", 300.0f, 300.0f, 300.0f},
                                  VerticalCase{"past the last button", 700.0f, 499.5f, 500.5f}}) {
        SCOPED_TRACE(c.name);
        place({0.0f, c.start_y});
        frames(120);
        EXPECT_GE(at().y, c.low);
        EXPECT_LE(at().y, c.high);
    }

    place({0.0f, 700.0f});
    set_time_scale(0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(at().y, 700.0f) << "this list keeps the game's pace, so a paused game holds it";
}

// Level k's button at x = 100 + 200 (k - 1) in the content; a marker at the canvas centre.
class LevelSeekingList : public ScrollingList {
protected:
    static constexpr int kLevels = 5;

    // Stores the progress, builds buttons with 20 by 20 boxes and a 10 by 10 marker, and activates
    // the list last, when its fields are complete.
    levelSelection_Scroll& open_list(int levels_unlocked) {
        prefs().set_int("levels_unlocked", levels_unlocked);
        std::vector<Vec2> positions;
        for (int k = 1; k <= kLevels; ++k) positions.push_back({100.0f + 200.0f * static_cast<float>(k - 1), 0.0f});
        build(positions, Vec2(20.0f, 20.0f));
        Object& marker = make("Marker", canvas);
        marker.add_component<UiRect>();
        Object& list = list_object();
        auto& seek = list.add_component<levelSelection_Scroll>();
        seek.mid_coll = &marker.add_component<BoxCollider2D>();
        seek.mid_coll->set_size({10.0f, 10.0f});
        seek.panel = content;
        seek.bttn = button_refs();
        // Here level k is at index k, while the list's buttons and the fixture's own vector start
        // at 0; has_colliders() subtracts one for that reason.
        seek.unlocked.push_back(nullptr);
        for (Button* b : buttons) seek.unlocked.push_back(&b->object());
        list.set_active(true);
        return seek;
    }
    bool has_colliders(int level) const {
        const Object& b = buttons[static_cast<std::size_t>(level - 1)]->object();
        return b.get_component<BoxCollider2D>() != nullptr && b.get_component<Rigidbody2D>() != nullptr;
    }
};

// The levels before the current one lose their colliders when the list opens. They pass the marker
// first, and their touch would otherwise stop the list too early.
TEST_F(LevelSeekingList, TheListRunsUntilTheCurrentLevelTouchesTheCentreAndGivesCollidersBackOnClose) {
    levelSelection_Scroll& seek = open_list(3);
    frames(1);
    EXPECT_FALSE(has_colliders(1));
    EXPECT_FALSE(has_colliders(2));
    EXPECT_TRUE(has_colliders(3));
    EXPECT_LT(at().x, 0.0f) << "runs towards its end";

    frames(600);
    EXPECT_FALSE(seek.start);
    EXPECT_FLOAT_EQ(seek.speed, 10.0f);
    // The level that was found gives up its colliders too, so by now levels 1 to 3 are without
    // them.
    EXPECT_FALSE(has_colliders(3));
    // Level 3 sits at 500; its box touches the marker's when the gap of 15 is closed.
    EXPECT_NEAR(at().x, -485.0f, 4.0f);
    const float stopped = at().x;
    frames(30);
    EXPECT_FLOAT_EQ(at().x, stopped) << "inside its ends the list stays once the level is found";

    // Closing has to give back both body and collider with the box's original size; a list opened
    // again needs them to find its level.
    seek.object().set_active(false);
    for (int k = 1; k <= kLevels; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(has_colliders(k));
        const Vec2 size = buttons[static_cast<std::size_t>(k - 1)]->get_component<BoxCollider2D>()->size;
        EXPECT_EQ(size, Vec2(20.0f, 20.0f));
    }
}

// There is no level before the first, so nothing is stripped on opening. Level 1 at x = 100
// touches the marker at -85, which lies outside the list's end at -100, so the pull back to the
// end still applies after the level is found.
TEST_F(LevelSeekingList, WithTheFirstLevelCurrentNoColliderGoesAndLevelOneSeeksTheCentre) {
    levelSelection_Scroll& seek = open_list(1);
    frames(1);
    for (int k = 1; k <= kLevels; ++k) EXPECT_TRUE(has_colliders(k)) << k;
    frames(600);
    EXPECT_FALSE(seek.start);
    EXPECT_FALSE(has_colliders(1));
    // Found near -85, then pulled back to the first button's negation.
    EXPECT_NEAR(at().x, -100.0f, 0.5f);
}

// The last button is at 100 + 200 * 4 = 900. The first frame covers a fifth of 900, reaching -180,
// and the second a fifth of the remaining 720, reaching -324. Both are short of the -485 where
// level 3 would touch the marker.
TEST_F(LevelSeekingList, APausedGameStillMovesTheListAFifthOfTheWayPerFrame) {
    set_time_scale(0.0f);
    open_list(3);
    frames(1);
    EXPECT_NEAR(at().x, -900.0f * 0.2f, 1e-3f) << "towards the negated last button";
    frames(1);
    EXPECT_NEAR(at().x, -900.0f * (1.0f - 0.8f * 0.8f), 1e-3f);
}

TEST_F(ScrollingList, TheTimedScrollTakesItsFramesInEqualStepsAndClosingPutsTheContentBack) {
    prefs().set_int("levels_unlocked", 3);
    build({{0.0f, 0.0f}, {200.0f, 0.0f}, {400.0f, 0.0f}});
    // A starting x other than zero shows that closing restores the content's own place and does
    // not simply reset it to 0.
    content->object().transform().set_local_position({10.0f, 0.0f, 0.0f});
    Object& mark = make("Com1", canvas);
    mark.add_component<UiRect>().set_anchored_position({-100.0f, 0.0f});
    Object& list = list_object();
    auto& grid = list.add_component<level_selection_locking>();
    grid.unlocked_levels.push_back(nullptr);
    for (Button* b : buttons) grid.unlocked_levels.push_back(&b->object());
    // The slide is given only the mark and the content. It sits below the object that holds the
    // level buttons and is not handed a reference to them.
    Object& mover = make("Mover", &list);
    auto& slide = mover.add_component<LevelSelectionScroll>();
    slide.Com1 = &mark;
    slide.panel = &content->object();
    list.set_active(true);

    frames(1);
    const Transform& moved = content->object().transform();
    std::vector<float> steps;
    float last = moved.position().x;
    // 25 frames are more than the 20 the slide takes, so the recording also covers the standstill
    // after it.
    for (int i = 0; i < 25; ++i) {
        frames(1);
        steps.push_back(moved.position().x - last);
        last = moved.position().x;
    }
    // Level 3 stands 510 to the right of the reference point (400 + 10 against -100).
    EXPECT_FLOAT_EQ(slide.distance, 510.0f);
    // The progress is summed in floats, so the last of the 20 steps may fall just past the end.
    EXPECT_NEAR(last, 10.0f - 510.0f, 510.0f / 20.0f + 0.05f);
    int moving = 0;
    // Standing frames are left out; those that move must each cover 510 / 20 = 25.5, so a slide
    // that slows towards its end fails.
    for (float s : steps) {
        if (s != 0.0f) {
            ++moving;
            EXPECT_NEAR(s, -510.0f / 20.0f, 0.05f);
        }
    }
    EXPECT_GE(moving, 19);
    EXPECT_LE(moving, 20);
    EXPECT_FALSE(slide.start);

    list.set_active(false);
    // Back at the starting 10 and not at the level found, so the next opening measures its
    // distance from the same place.
    EXPECT_FLOAT_EQ(moved.position().x, 10.0f);
}

}  // namespace
}  // namespace rl::test
