/*
 * Shows the upgrade card whose number is in GameManager::weapon_upgrade_no each time the panel is
 * enabled, and on back puts the cards away and gives the screen to the weapon-selection panel.
 */
#include "game/menus/weapons_upgrade.h"

#include "game/menus/show_values.h"
#include "game/mission/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void weapons_upgrade::on_enable() { activate_weapon(GameManager::weapon_upgrade_no); }

// A number outside the list hides every card and is still stored in current_weapon.
void weapons_upgrade::activate_weapon(int num) {
    for (std::size_t n = 0; n < guns.size(); ++n) {
        if (Object* card = guns[n].get()) card->set_active(static_cast<int>(n) == num);
    }
    current_weapon = num;
}

// Starts at 1, so a card in element 0 keeps its state here, while activate_weapon switches that
// one too.
void weapons_upgrade::disable_all() {
    for (std::size_t n = 1; n < guns.size(); ++n) {
        if (Object* card = guns[n].get()) card->set_active(false);
    }
}

void weapons_upgrade::back_pressed() {
    // A scripted lesson may wait on this button to move on.
    if (engine().service<Prefs>().get_int("my_custom_level_fail_tut_purchase", 0) == 1) {
        if (Object* lesson = engine().find_with_tag("forced_failed_tut")) lesson->send_message("SwitchNext");
    }
    disable_all();
    object().set_active(false);
    if (Object* selection = weapons_selection_panel.get()) selection->set_active(true);
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

void weapons_upgrade::show_total_coins() { show_values::refresh_all(engine()); }

}  // namespace rl
