// The paged level grid: twenty buttons relabelled page by page over the 520 levels of a mission,
// opening on the current level's page, turned by its buttons and by sideways swipes.
#include <string>

#include "game/menus/level_next_controller.h"
#include "game/menus/level_unlocked_handler.h"
#include "game/menus/page_caption.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// Builds the grid from plain objects instead of a scene. The order is build(), any additions such
// as a caption, then open(), since the grid picks its page from the stored progress when it is
// shown.
class PagedLevels : public MotionTest {
protected:
    static constexpr int kButtons = 20;

    /// The grid, hidden; open() shows it.
    void build(int levels_unlocked) {
        prefs().set_int("levels_unlocked", levels_unlocked);
        grid_object = &make("Grid");
        grid_object->set_active(false);
        grid = &grid_object->add_component<level_next_controller>();
        // An empty slot 0 in both lists puts button k and its cover at index k.
        grid->unlocked_levels.emplace_back();
        grid->locked_levels.emplace_back();
        for (int k = 1; k <= kButtons; ++k) {
            Object& button = make("L" + std::to_string(k), grid_object);
            auto& handler = button.add_component<LevelUnlockedHandler>();
            handler.MyText = &make("Label", &button).add_component<Text>();
            handler.OPEN = &make("Open", &button);
            handler.RECENT = &make("Recent", &button);
            grid->unlocked_levels.emplace_back(&button);
            grid->locked_levels.emplace_back(&make("C" + std::to_string(k), grid_object));
        }
        for (int b = 0; b < 3; ++b) grid->panels.emplace_back(&make("Background" + std::to_string(b), grid_object));
    }
    void open() {
        grid_object->set_active(true);
        frames(1);
    }
    Object& button(int k) { return *grid->unlocked_levels[static_cast<std::size_t>(k)].get(); }
    int level_on(int k) { return button(k).get_component<LevelUnlockedHandler>()->MyLevel; }
    // A mark left on a hidden button does not count: both the button and its Recent child must be
    // switched on.
    bool current(int k) { return button(k).active_self() && button(k).find_child("Recent")->active_self(); }
    // The touch begins and ends in separate frames with no movement reported between, so the grid
    // has to judge the swipe by its two end points.
    void swipe(Vec2 from, Vec2 to) {
        InputSystem& input = engine().system<InputSystem>();
        input.inject_touch(0, TouchPhase::began, from);
        frames(1);
        input.inject_touch(0, TouchPhase::ended, to);
        frames(1);
    }

    Object* grid_object = nullptr;
    level_next_controller* grid = nullptr;
};

TEST_F(PagedLevels, OpensOnTheCurrentLevelsPage) {
    struct Case {
        const char* name;
        int levels_unlocked;
        int page;
        int open_buttons;
        int current_button;  ///< 0: none on the page
    };
    // Level 20 is still on page 1 while level 21 is the first button of page 2: (21 - 1) / 20 + 1
    // = 2. At 521 the mission is finished, so page 1 opens with its twenty buttons open and none
    // current.
    for (const Case& c : {Case{"a new player", 1, 1, 1, 1}, Case{"level 20 reached", 20, 1, 20, 20},
                          Case{"level 21 reached", 21, 2, 1, 1}, Case{"past the first mission", 521, 1, 20, 0}}) {
        SCOPED_TRACE(c.name);
        build(c.levels_unlocked);
        open();
        // 520 levels at 20 to a page make 26 pages.
        EXPECT_EQ(grid->TotalPanels, 26);
        EXPECT_EQ(grid->count, c.page);
        for (int k = 1; k <= kButtons; ++k) {
            EXPECT_EQ(button(k).active_self(), k <= c.open_buttons) << "button " << k;
            EXPECT_EQ(grid->locked_levels[static_cast<std::size_t>(k)]->active_self(), k > c.open_buttons) << "cover " << k;
            EXPECT_EQ(current(k), k == c.current_button) << "button " << k;
        }
        EXPECT_EQ(level_on(1), (c.page - 1) * kButtons + 1);
        // The next pass builds another grid beside this one, so the old one is put away first.
        grid_object->set_active(false);
    }
}

TEST_F(PagedLevels, PagesTurnRoundAtBothEndsAndBySidewaysSwipesOnly) {
    build(520);
    open();
    EXPECT_EQ(grid->count, 26);
    EXPECT_TRUE(current(20)) << "level 520 is the current one";
    grid->next_btn_click();
    EXPECT_EQ(grid->count, 1);
    EXPECT_EQ(level_on(1), 1);
    grid->pre_btn_click();
    EXPECT_EQ(grid->count, 26);
    EXPECT_EQ(level_on(20), 520);

    swipe({600.0f, 300.0f}, {300.0f, 320.0f});  // leftwards: the next page
    EXPECT_EQ(grid->count, 1);
    swipe({300.0f, 300.0f}, {600.0f, 280.0f});  // rightwards: the page before
    EXPECT_EQ(grid->count, 26);
    // The finger moves 120 sideways but 300 upwards; the larger share decides, so the page stays.
    swipe({300.0f, 300.0f}, {420.0f, 600.0f});  // mostly upwards: nothing
    EXPECT_EQ(grid->count, 26);
    grid->level_reset();
    EXPECT_EQ(grid->count, 26);
}

TEST_F(PagedLevels, TheCaptionShowsThePageOfPagesAfterEveryTurnAndSwipe) {
    // Level 45 lies on page 3: (45 - 1) / 20 + 1 in whole numbers.
    build(45);
    auto& caption = make("Caption", grid_object).add_component<page_caption>();
    caption.grid = grid;
    caption.label = &caption.object().add_component<Text>();
    auto shows = [&] { return caption.label->text; };
    open();
    EXPECT_EQ(shows(), "3 / 26") << "the current level's page";
    grid->next_btn_click();
    // The caption follows the page in its own update, so a turn made by a direct call needs a
    // frame before the text is read; swipe() already runs its own.
    frames(1);
    EXPECT_EQ(shows(), "4 / 26");
    swipe({300.0f, 300.0f}, {600.0f, 280.0f});  // rightwards: the page before
    EXPECT_EQ(shows(), "3 / 26");
    grid->count = 1;
    grid->pre_btn_click();
    frames(1);
    EXPECT_EQ(shows(), "26 / 26") << "round from the first page to the last";
    // Goes back to the current level's page, 3, from wherever the player has turned to, here page
    // 26.
    grid->level_reset();
    frames(1);
    EXPECT_EQ(shows(), "3 / 26");
}

TEST_F(PagedLevels, APageWithoutAStoredBackgroundShowsTheFirstAndPageOneShowsItsOwn) {
    // Level 30 opens page 2, which has no stored background and falls back to panels[0]. Page 1
    // has the stored index 1, so turning back to it shows panels[1] instead.
    build(30);
    open();
    EXPECT_EQ(prefs().get_int("RandomPanels1"), 1);
    EXPECT_EQ(grid->count, 2);
    EXPECT_TRUE(grid->panels[0]->active_self()) << "no RandomPanels2 stored";
    EXPECT_FALSE(grid->panels[1]->active_self());
    grid->pre_btn_click();
    EXPECT_TRUE(grid->panels[1]->active_self());
    EXPECT_FALSE(grid->panels[0]->active_self());
}

}  // namespace
}  // namespace rl::test
