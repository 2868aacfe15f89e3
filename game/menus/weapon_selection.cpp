/*
 * Shows one weapon card at a time and turns the shown weapon into the selection for the mission.
 * Enabling takes the selected number from game_data into current_weapon; browsing changes only
 * current_weapon and the cards, and next_pressed writes it back with the weapon's stats before
 * loading starts. Purchases go through the stored settings, which the coin displays then read
 * again. Weapon numbers start at 1 and index the card lists directly.
 */
#include "game/menus/weapon_selection.h"

#include <string>

#include "game/menus/price_label.h"
#include "game/menus/show_values.h"
#include "game/mission/game_manager.h"
#include "game/state/game_data.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace rl {
namespace {

// A number outside the list is ignored, so the lists for guns and blips may differ in length.
void set_shown(std::vector<Ref<Object>>& list, int n, bool shown) {
    if (n < 0 || n >= static_cast<int>(list.size())) return;
    if (Object* o = list[static_cast<std::size_t>(n)].get()) o->set_active(shown);
}

}  // namespace

void weapon_selection::reflect(Reflect<weapon_selection>& r) {
    r.field("total_weapons", &weapon_selection::total_weapons)
        .field("current_weapon", &weapon_selection::current_weapon)
        .field("guns", &weapon_selection::guns)
        .field("guns_activated_blip", &weapon_selection::guns_activated_blip)
        .field("not_enough_coinobj", &weapon_selection::not_enough_coinobj)
        .field("loading_panel", &weapon_selection::loading_panel)
        .field("back_panel", &weapon_selection::back_panel)
        .field("upgrade_panel", &weapon_selection::upgrade_panel)
        .method("next_weapon_btn_click", &weapon_selection::next_by_value)
        .method("prev_weapon_btn_click", &weapon_selection::prev_weapon_btn_click)
        .method("buy_weapon", &weapon_selection::buy_weapon)
        .method("next_pressed", &weapon_selection::next_pressed)
        .method("back_pressed", &weapon_selection::back_pressed)
        .method("upgrade_btn_pressed", &weapon_selection::upgrade_btn_pressed)
        .method("activate_weapon", &weapon_selection::activate_weapon)
        .method("disable_all", &weapon_selection::disable_all)
        .method("show_total_coins", &weapon_selection::show_total_coins)
        .method("set_game_data_values", &weapon_selection::set_game_data_values);
}

// Slot 0 of guns is not a weapon: five entries give 4, which is also the highest weapon number.
void weapon_selection::on_create() { total_weapons = static_cast<int>(guns.size()) - 1; }

void weapon_selection::on_enable() {
    show_total_coins();
    // Must come before set_game_data_values, which stores the current_weapon that is set here.
    activate_weapon();
    set_game_data_values();
}

void weapon_selection::show_card(int n, bool shown) {
    set_shown(guns, n, shown);
    set_shown(guns_activated_blip, n, shown);
}

// Shows the selected card and hides the others, for guns and blips alike. Without game_data,
// weapon 1 counts as selected.
void weapon_selection::activate_weapon() {
    game_data* data = game_data::Instance();
    const int selected = data ? data->get_ist_weapon_no() : 1;
    for (int n = 1; n < static_cast<int>(guns.size()); ++n) show_card(n, n == selected);
    current_weapon = selected;
    // Number 0 has no card, so the first weapon is shown in its place.
    if (selected == 0) {
        show_card(1, true);
        current_weapon = 1;
    }
}

// Copies the shown weapon's number and stats into game_data. A stat that was never stored becomes
// 0.
void weapon_selection::set_game_data_values() {
    game_data* data = game_data::Instance();
    if (data == nullptr) return;
    data->set_ist_weapon_no(current_weapon);
    const Prefs& prefs = engine().service<Prefs>();
    data->ist_clip_size = prefs.get_int(keys::weapon_stat(current_weapon, "clipsize"), 0);
    data->ist_damage = prefs.get_int(keys::weapon_stat(current_weapon, "damage"), 0);
    data->zoom = prefs.get_int(keys::weapon_stat(current_weapon, "zoom"), 0);
}

void weapon_selection::go_to(int n) {
    // The old card is hidden while current_weapon still names it; after the assignment its number
    // would be lost.
    show_card(current_weapon, false);
    current_weapon = n;
    show_card(current_weapon, true);
    click();
}

void weapon_selection::next_weapon_btn_click() {
    // Wraps past the end: with four weapons, 4 + 1 exceeds 4 and leads to 1.
    go_to(current_weapon + 1 > total_weapons ? 1 : current_weapon + 1);
}

// Jumps to a given weapon instead of stepping; a number above the last leads to 1.
void weapon_selection::next_weapon_btn_click(int wep_no) { go_to(wep_no > total_weapons ? 1 : wep_no); }

void weapon_selection::next_by_value(const Value& wep_no) {
    if (wep_no.is_none()) next_weapon_btn_click();
    else next_weapon_btn_click(wep_no.as_int());
}

void weapon_selection::prev_weapon_btn_click() {
    // Wraps the other way: from 1 the step gives 0, so the last weapon is shown.
    go_to(current_weapon - 1 <= 0 ? total_weapons : current_weapon - 1);
}

// The price is taken from the text on the object passed in. If none can be had, the press ends
// without a purchase or a click.
void weapon_selection::buy_weapon(Object* coins_req) {
    const std::optional<int> price = price_on(coins_req ? coins_req->get_component<Text>() : nullptr);
    if (!price) return;
    Prefs& prefs = engine().service<Prefs>();
    const int coins = prefs.get_int(keys::kTotalCoins, 0);
    if (coins >= *price) {
        prefs.set_int(keys::weapon_unlocked(current_weapon), 1);
        prefs.set_int(keys::kWeaponSelected, current_weapon);
        disable_all();
        activate_weapon();  // shown again, the card takes its owned look
        // The balance is written before show_total_coins, because the displays read it from the
        // settings.
        prefs.set_int(keys::kTotalCoins, coins - *price);
        show_total_coins();
    } else if (Object* nec = not_enough_coinobj.get()) {
        nec->set_active(true);
        // The panel receives this object to return to, as the selection closes itself on the next
        // line.
        nec->send_message("set_prev_panel", Value(&object()));
        object().set_active(false);
    }
    click();
}

// Hides the gun cards only; the blips are set again by activate_weapon.
void weapon_selection::disable_all() {
    for (int n = 1; n < static_cast<int>(guns.size()); ++n) set_shown(guns, n, false);
}

void weapon_selection::show_total_coins() { show_values::refresh_all(engine()); }

void weapon_selection::next_pressed() {
    set_game_data_values();  // the weapon shown becomes the selection
    object().set_active(false);
    if (Object* loading = loading_panel.get()) {
        loading->set_active(true);
        loading->send_message("start_loading", Value(std::string(scenes::kMission)));
    }
    click();
}

void weapon_selection::back_pressed() {
    object().set_active(false);
    if (Object* back = back_panel.get()) back->set_active(true);
    click();
}

void weapon_selection::upgrade_btn_pressed(int num) {
    // Set before the upgrade panel is switched on, so the number is in place when that panel
    // opens.
    GameManager::weapon_upgrade_no = num;
    object().set_active(false);
    if (Object* upgrade = upgrade_panel.get()) upgrade->set_active(true);
    click();
}

void weapon_selection::click() const {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

}  // namespace rl
