/*
 * Shows and sells the levels of one weapon property. fill_bar reads the stored level and from it
 * sets the bar, the price label and next_invent_no; upgrade_pressed relies on the last two, so
 * fill_bar must have run before a press, as enabling the component ensures. A purchase stores the
 * new level, redraws the row, takes the coins and refreshes the coin displays.
 */
#include "game/menus/inventory.h"

#include <optional>

#include "game/menus/price_label.h"
#include "game/menus/show_values.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {

void inventory::reflect(Reflect<inventory>& r) {
    r.field("inventory_name", &inventory::inventory_name)
        .field("weapon_number", &inventory::weapon_number)
        .field("initial_value", &inventory::initial_value)
        .field("final_value", &inventory::final_value)
        .field("upgrade_price_text", &inventory::upgrade_price_text)
        .field("upgrade_btn", &inventory::upgrade_btn)
        .field("not_enough_coinobj", &inventory::not_enough_coinobj)
        .field("bar_image", &inventory::bar_image)
        .field("upgrade_prices", &inventory::upgrade_prices)
        .field("weapon_name", &inventory::weapon_name)
        .field("next_invent_no", &inventory::next_invent_no)
        .method("upgrade_pressed", &inventory::upgrade_pressed)
        .method("fill_bar", &inventory::fill_bar)
        .method("set_player_prefs", &inventory::set_player_prefs)
        .method("show_total_coins", &inventory::show_total_coins);
}

void inventory::on_create() {
    // Seeding and every later read use this key, so it is built first.
    weapon_name = keys::weapon_stat(weapon_number, inventory_name);
    set_player_prefs();
}

void inventory::set_player_prefs() {
    Prefs& prefs = engine().service<Prefs>();
    if (!prefs.has_key(weapon_name)) prefs.set_int(weapon_name, initial_value);
}

void inventory::fill_bar() {
    const int level = engine().service<Prefs>().get_int(weapon_name, 0);
    // Each level adds a fifth: level 2 fills 0.4 of the bar.
    if (ui::Image* bar = bar_image.get()) bar->set_fill_amount(static_cast<float>(level) * 0.2f);
    Text* price = upgrade_price_text.get();
    // At level 1 with final_value 3 the label takes upgrade_prices[2] and next_invent_no becomes
    // 2. At level 3 the button goes, the label reads "UPGRADED" and next_invent_no stays 3.
    if (level < final_value) {
        const std::size_t next = static_cast<std::size_t>(level + 1);
        if (price != nullptr) {
            if (next < upgrade_prices.size()) {
                price->set_text(std::to_string(upgrade_prices[next]));
            } else {
                log::error("upgrade row " + object().path() + ": upgrade_prices has no price for level " +
                           std::to_string(next) + "; give it one up to final_value");
            }
        }
        next_invent_no = level + 1;
    } else {
        if (Object* button = upgrade_btn.get()) button->set_active(false);
        if (price != nullptr) price->set_text("UPGRADED");
        next_invent_no = level;
    }
}

void inventory::upgrade_pressed() {
    Prefs& prefs = engine().service<Prefs>();
    if (prefs.get_int(weapon_name, 0) >= final_value) return;  // its label reads "UPGRADED", not a price
    // The amount charged comes from the label, not from upgrade_prices, so the player pays the
    // price on show. With no price there, nothing is bought.
    const std::optional<int> price = price_on(upgrade_price_text.get());
    if (!price) return;
    const int coins = prefs.get_int(keys::kTotalCoins, 0);
    if (coins >= *price) {
        // For a label of 200 and 250 coins at level 1, level 2 is stored and 50 coins remain.
        // fill_bar moves the label on to the next price before the coins are taken, which is
        // harmless because price and coins are local copies read beforehand.
        prefs.set_int(weapon_name, next_invent_no);
        fill_bar();
        prefs.set_int(keys::kTotalCoins, coins - *price);
        // Has to follow the write above, so that the displays pick up the reduced total.
        show_total_coins();
    } else if (Object* nec = not_enough_coinobj.get()) {
        nec->set_active(true);
        // The row stays on its open card: the panel's OK only closes it, whatever opened it before.
        nec->send_message("set_prev_panel", Value(static_cast<Object*>(nullptr)));
    }
}

void inventory::show_total_coins() { show_values::refresh_all(engine()); }

}  // namespace rl
