/*
 * Fills one fixed set of buttons with the levels of a page and turns the pages by button or swipe.
 * Opening the grid and level_reset both go through find_page, which works out the page size, the
 * number of pages and the current level's page. The page in count is the shared state: it is
 * changed first, and label_page and show_background then draw from it. A LevelsInPanel of 0 or
 * less means there are no buttons, and the callers stop before drawing.
 */
#include "game/menus/level_next_controller.h"

#include <cmath>
#include <string>

#include "game/menus/level_locking.h"
#include "game/menus/level_unlocked_handler.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"
#include "game/state/stored_keys.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

// Shorter swipes count as no movement, since normalizing a zero vector would divide by zero.
constexpr float kSwipeLeastLength = 0.00001f;

void show(const Ref<Object>& o, bool on) {
    if (Object* object = o.get()) object->set_active(on);
}

// The stored number under this key is an index into panels; page 2 reads "RandomPanels2".
std::string background_key(int page) { return "RandomPanels" + std::to_string(page); }

}  // namespace

void level_next_controller::reflect(Reflect<level_next_controller>& r) {
    r.field("level_no", &level_next_controller::level_no)
        .field("count", &level_next_controller::count)
        .field("TotalPanels", &level_next_controller::TotalPanels)
        .field("LevelsInPanel", &level_next_controller::LevelsInPanel)
        .field("panel_no", &level_next_controller::panel_no)
        .field("panels", &level_next_controller::panels)
        .field("PanelToOpen", &level_next_controller::PanelToOpen)
        .field("unlocked_levels", &level_next_controller::unlocked_levels)
        .field("locked_levels", &level_next_controller::locked_levels)
        .field("firstPressPos", &level_next_controller::firstPressPos)
        .field("secondPressPos", &level_next_controller::secondPressPos)
        .field("currentSwipe", &level_next_controller::currentSwipe)
        .method("next_btn_click", &level_next_controller::next_btn_click)
        .method("pre_btn_click", &level_next_controller::pre_btn_click)
        .method("level_reset", &level_next_controller::level_reset)
        .method("off_panels", &level_next_controller::off_panels);
}

void level_next_controller::find_page() {
    // Element 0 is unused, so 9 entries make a page of 8. An empty list gives -1 and is caught by
    // the next line.
    LevelsInPanel = static_cast<int>(unlocked_levels.size()) - 1;
    if (LevelsInPanel <= 0) return;  // a grid without buttons has no pages
    TotalPanels = mission_sel_locking::levels_in_mission / LevelsInPanel;
    off_panels();
    level_no = engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0);
    panel_no = static_cast<float>(level_no) / static_cast<float>(LevelsInPanel);
    // Rounds up to the page that holds the level: with 8 per page, level 8 gives 1.0 and page 1,
    // level 9 gives 1.125 and page 2. Level 0 also opens page 1, and a page past the last one
    // falls back to page 1.
    count = panel_no <= 1.0f ? 1 : static_cast<int>(std::ceil(panel_no));
    if (count > TotalPanels) count = 1;
}

void level_next_controller::on_enable() {
    Prefs& prefs = engine().service<Prefs>();
    // Nothing writes the bare key, so page 1 gets its background here at every opening.
    if (!prefs.has_key("RandomPanels")) prefs.set_int(background_key(1), 1);
    find_page();
    if (LevelsInPanel <= 0) return;
    label_page(count);
    show_background(count, "next");
}

// Gives the page's buttons their level numbers and states. With 8 buttons, the third one on page 2
// is level (2 - 1) * 8 + 3 = 11. If 11 levels are open it is the current one, with 12 or more it
// is merely open, and with fewer it is hidden and its cover shown.
void level_next_controller::label_page(int page) {
    const int open = open_level_count(engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0),
                                      mission_sel_locking::levels_in_mission, main_menu_1::mission_no);
    for (int k = 1; k <= LevelsInPanel; ++k) {
        const int level = (page - 1) * LevelsInPanel + k;
        const bool beyond = level > open;
        if (Object* button = unlocked_levels[static_cast<std::size_t>(k)].get()) {
            if (beyond) {
                button->set_active(false);
            } else {
                const bool current = level == open;
                if (LevelUnlockedHandler* handler = button->get_component<LevelUnlockedHandler>()) {
                    handler->MyLevel = level;
                    if (Text* text = handler->MyText.get()) text->set_text(std::to_string(level));
                    if (Text* text = handler->ClearedText.get()) text->set_text(std::to_string(level));
                    show(handler->OPEN, !current);
                    show(handler->RECENT, current);
                }
                button->set_active(true);
                // The animator runs on the current level alone; it must be switched off on the
                // others because the same buttons serve all pages.
                if (Animator* animator = button->get_component<Animator>()) animator->set_enabled(current);
            }
        }
        // The list of covers may be shorter than the list of buttons; a button past its end simply
        // has no cover.
        if (k < static_cast<int>(locked_levels.size())) show(locked_levels[static_cast<std::size_t>(k)], beyond);
    }
}

// Hides all backgrounds before showing the page's own, so two are not left on together. A page
// without a stored number uses background 0, and a number outside the list leaves none shown.
void level_next_controller::show_background(int page, const char* trigger) {
    for (const Ref<Object>& background : panels) show(background, false);
    const int shown = engine().service<Prefs>().get_int(background_key(page), 0);
    if (shown < 0 || shown >= static_cast<int>(panels.size())) return;
    Object* background = panels[static_cast<std::size_t>(shown)].get();
    if (background == nullptr) return;
    background->set_active(true);
    if (Animator* animator = background->get_component<Animator>()) animator->set_trigger(trigger);
}

void level_next_controller::turn_to_page(const char* trigger) {
    label_page(count);
    show_background(count, trigger);
    click();
}

void level_next_controller::next_btn_click() {
    if (LevelsInPanel <= 0) return;
    // Wraps round: with 3 pages, next on page 3 leads to page 1, and previous on page 1 leads to
    // page 3.
    count = count >= TotalPanels ? 1 : count + 1;
    off_panels();
    turn_to_page("next");
}

void level_next_controller::pre_btn_click() {
    if (LevelsInPanel <= 0) return;
    count = count <= 1 ? TotalPanels : count - 1;
    off_panels();
    turn_to_page("pre");
}

// Does what opening the grid does, but with the "pre" animation and a click. The page is worked
// out again from the stored progress, so a level opened meanwhile is taken into account.
void level_next_controller::level_reset() {
    find_page();
    if (LevelsInPanel <= 0) return;
    turn_to_page("pre");
}

void level_next_controller::off_panels() { show(PanelToOpen, false); }

void level_next_controller::on_update() {
    const InputSystem& input = engine().system<InputSystem>();
    if (input.touch_count() == 0) return;
    // Follows the first touch alone: its start is kept in firstPressPos across frames, and the
    // swipe is judged when it ends.
    const Touch& touch = input.touch(0);
    if (touch.phase == TouchPhase::began) firstPressPos = touch.position;
    if (touch.phase != TouchPhase::ended) return;
    secondPressPos = touch.position;
    const Vec2 swipe = secondPressPos - firstPressPos;
    currentSwipe = glm::length(swipe) > kSwipeLeastLength ? glm::normalize(swipe) : Vec2(0.0f);
    // Of a unit vector, a y of 0.5 means 30 degrees off the horizontal, and steeper swipes are
    // ignored. A move of (100, 40) has y = 0.37 and turns the page; (100, 60) has y = 0.51 and
    // does not. A touch that did not move has x = 0 and matches neither branch below.
    if (currentSwipe.y <= -0.5f || currentSwipe.y >= 0.5f) return;
    // A swipe to the right brings back the page before, to the left the next one.
    if (currentSwipe.x > 0.0f) pre_btn_click();
    else if (currentSwipe.x < 0.0f) next_btn_click();
}

void level_next_controller::click() const {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

}  // namespace rl
