/*
 * Seeds a weapon's clip-size level if none is stored, then on each enabling turns that level into
 * lit blips, the next level's price and a shown or hidden upgrade button.
 */
#include "game/menus/clip_size_controller.h"

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {

std::string clip_size_controller::key() const { return keys::weapon_stat(weapon_number, "clipsize"); }

void clip_size_controller::on_create() {
    weapon_name = std::to_string(weapon_number);
    set_player_prefs();
}

void clip_size_controller::set_player_prefs() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(key())) prefs.set_int(key(), initial_value);
}

// With level 2 and final_value 3, blips 1 and 2 light up and the label takes upgrade_prices[3], so
// that list needs four elements. Blips are only switched on here; one above the level keeps the
// state it had.
void clip_size_controller::activate_blips() {
    const int level = engine().service<Prefs>().get_int(key(), 0);
    for (std::size_t j = 1; j < blips.size(); ++j) {
        if (Object* blip = blips[j].get(); blip != nullptr && level >= static_cast<int>(j)) blip->set_active(true);
    }
    Text* price = upgrade_price_text.get();
    Object* button = upgrade_btn.get();
    if (level < final_value) {
        if (button) button->set_active(true);
        const std::size_t next = static_cast<std::size_t>(level + 1);
        // A missing price is logged and the label keeps its former text.
        if (next >= upgrade_prices.size()) {
            log::error("clip-size blips " + object().path() + ": upgrade_prices has no price for level " +
                       std::to_string(next) + "; give it one up to final_value");
        } else if (price) {
            price->set_text(std::to_string(upgrade_prices[next]));
        }
    } else {
        if (button) button->set_active(false);
        if (price) price->set_text("");
    }
}

}  // namespace rl
