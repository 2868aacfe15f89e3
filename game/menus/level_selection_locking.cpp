/*
 * Sets up the buttons and covers of the selected mission when the grid opens. It reads the stored
 * progress, turns it into a count of open levels for that mission, and then labels or covers each
 * position by comparing its number with the count.
 */
#include "game/menus/level_selection_locking.h"

#include <algorithm>
#include <string>

#include "game/menus/level_locking.h"
#include "game/menus/level_unlocked_handler.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/mission_sel_locking.h"
#include "game/state/stored_keys.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void level_selection_locking::on_enable() {
    levels_unlocked = engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0);
    mission_selected = main_menu_1::mission_no;
    const int levels = mission_sel_locking::levels_in_mission;
    const int open = open_level_count(levels_unlocked, levels, mission_selected);
    // Element 0 of both lists is unused, hence the - 1. The smallest limit keeps both lists in
    // range, and an empty list gives -1, so the loop does not run.
    const int last = std::min({levels, static_cast<int>(unlocked_levels.size()) - 1,
                               static_cast<int>(locked_levels.size()) - 1});
    for (int k = 1; k <= last; ++k) {
        if (Object* button = unlocked_levels[static_cast<std::size_t>(k)].get()) {
            // With 5 levels open, buttons 1 to 4 are plain, 5 is the current one, and from 6 on
            // the covers show.
            if (k > open) button->set_active(false);
            else label(*button, k, k == open);
        }
        if (Object* cover = locked_levels[static_cast<std::size_t>(k)].get()) cover->set_active(k > open);
    }
}

void level_selection_locking::label(Object& button, int level, bool current) const {
    if (LevelUnlockedHandler* handler = button.get_component<LevelUnlockedHandler>()) {
        handler->MyLevel = level;
        if (Text* text = handler->MyText.get()) text->set_text(std::to_string(level));
    }
    button.set_active(true);
    if (Animator* animator = button.get_component<Animator>()) animator->set_enabled(current);
}

}  // namespace rl
