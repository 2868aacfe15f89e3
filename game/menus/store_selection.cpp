/*
 * Runs a tabbed store whose purchases move coins and item counts in the stored settings. Opening
 * it shows the chosen tab, stops time inside a mission and reads the counts; a purchase checks the
 * price, writes the settings and then calls get_count_of_items to bring the cached totals and the
 * displays back in step. The flag is_game_play, found in on_start, decides whether time stops,
 * whether the mission is told of new counts and where the play button leads. Closing the panel
 * goes through on_disable, which restarts time.
 */
#include "game/menus/store_selection.h"

#include "game/ads/ad_manager.h"
#include "game/menus/purchase_meta.h"
#include "game/menus/show_values.h"
#include "game/mission/game_manager.h"
#include "game/state/scene_names.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

// Switches on the element at the given index and switches off the rest. An index outside the list
// hides them all, and empty references are skipped but keep their place in the numbering.
void show_only(std::vector<Ref<Object>>& elements, int shown) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (Object* o = elements[i].get()) o->set_active(static_cast<int>(i) == shown);
    }
}

// Pack size and price sit on the pressed button itself, so new packs need no code. A null result
// has already been logged; the caller just skips the purchase.
const purchase_meta* meta_of(const Object* button) {
    const purchase_meta* meta = button ? button->get_component<purchase_meta>() : nullptr;
    if (meta == nullptr) {
        log::error("store: the pressed button " + (button ? button->path() : std::string("(none)")) +
                   " has no purchase_meta; give it one with its pack size and price");
    }
    return meta;
}

}  // namespace

void store_selection::reflect(Reflect<store_selection>& r) {
    r.field("nec_panel", &store_selection::nec_panel)
        .field("loading_panel", &store_selection::loading_panel)
        .field("is_game_play", &store_selection::is_game_play)
        .field("total_coins", &store_selection::total_coins)
        .field("total_medi_pack", &store_selection::total_medi_pack)
        .field("total_air_strike_pack", &store_selection::total_air_strike_pack)
        .field("highlight_btn", &store_selection::highlight_btn)
        .field("active_panel", &store_selection::active_panel)
        .field("highlight_panel", &store_selection::highlight_panel)
        .field("prev_panel", &store_selection::prev_panel)
        .field("prev_panel_for_header", &store_selection::prev_panel_for_header)
        .field("active_panel_no", &store_selection::active_panel_no)
        .field("ads_obj", &store_selection::ads_obj)
        .method("play_btn_pressed", &store_selection::play_btn_pressed)
        .method("buy_medic_pack", &store_selection::buy_medic_pack)
        .method("buy_air_strike_pack", &store_selection::buy_air_strike_pack)
        .method("buy_armour_pack", &store_selection::buy_armour_pack)
        .method("back_pressed", &store_selection::back_pressed)
        .method("panel_active_click", &store_selection::panel_active_click)
        .method("button_active_click", &store_selection::button_active_click)
        .method("get_count_of_items", &store_selection::get_count_of_items)
        .method("Hide_Banner", &store_selection::Hide_Banner)
        .method("set_prev_panel", &store_selection::set_prev_panel)
        .method("prev_panel_rec", &store_selection::prev_panel_rec)
        .method("set_active_panel_no", &store_selection::set_active_panel_no);
}

void store_selection::on_start() {
    ads_obj = engine().find_with_tag("ads_obj");
    open_tab();
    // Finding a player means the store was opened inside a mission. This must be settled before
    // the two calls below, since both check the flag.
    is_game_play = engine().find_with_tag("Player") != nullptr;
    stop_mission_time();
    get_count_of_items();
}

void store_selection::on_enable() {
    open_tab();
    stop_mission_time();
    get_count_of_items();
}

// Restarting time here covers the back button, the play button and any other way of switching the
// object off.
void store_selection::on_disable() { engine().time().set_time_scale(1.0f); }

void store_selection::open_tab() {
    show_only(highlight_btn, active_panel_no);
    show_only(active_panel, active_panel_no);
    show_only(highlight_panel, active_panel_no);
}

void store_selection::stop_mission_time() const {
    if (is_game_play) engine().time().set_time_scale(0.0f);
}

// Copies the settings into the cached totals, then refreshes the displays, then informs the
// mission. Purchases must write their settings before calling this, because everything here reads
// from them.
void store_selection::get_count_of_items() {
    const Prefs& prefs = engine().service<Prefs>();
    total_coins = prefs.get_int(keys::kTotalCoins, 0);
    total_medi_pack = prefs.get_int(keys::kMedicPackCount, 0);
    total_air_strike_pack = prefs.get_int(keys::kAirStrikeCount, 0);
    show_values::refresh_all(engine());
    if (!is_game_play) return;
    // The mission's item controller recounts what the player carries.
    for (Component* c : engine().find_objects_of_type<Component>()) {
        // The type is matched by its name as text, so renaming it would end these messages without
        // a build error.
        if (c->type().name == "store_item_controller") c->object().send_message("calculate_variable_values");
    }
}

// Leaves active_panel_no alone, so the next opening returns to the tab the opener set, not the one
// last pressed.
void store_selection::panel_active_click(int no) {
    show_only(highlight_btn, no);
    show_only(active_panel, no);
    click();
}

// Moves only the highlight over the content; the open tab stays as it is.
void store_selection::button_active_click(int no) {
    show_only(highlight_panel, no);
    click();
}

void store_selection::buy_medic_pack(Object* obj_clicked) {
    buy_pack(obj_clicked, keys::kMedicPackCount, total_medi_pack);
}

void store_selection::buy_air_strike_pack(Object* obj_clicked) {
    buy_pack(obj_clicked, keys::kAirStrikeCount, total_air_strike_pack);
}

// Shared by the counted items: last_count refers to the cached total that belongs to count_key.
// With 1000 coins, 2 kits and a pack of 3 for 250, it stores 750 coins and 5 kits. The cached
// total must match the settings beforehand, as the new count is built on it.
void store_selection::buy_pack(Object* obj_clicked, const char* count_key, int& last_count) {
    if (const purchase_meta* meta = meta_of(obj_clicked)) {
        Prefs& prefs = engine().service<Prefs>();
        const int coins = prefs.get_int(keys::kTotalCoins, 0);
        // A balance equal to the price is enough.
        if (coins < meta->price) {
            not_enough_coins();
        } else {
            prefs.set_int(keys::kTotalCoins, coins - meta->price);
            last_count += meta->number_of_items;
            prefs.set_int(count_key, last_count);
            get_count_of_items();
        }
    }
    click();
}

void store_selection::buy_armour_pack(Object* obj_clicked) {
    if (const purchase_meta* meta = meta_of(obj_clicked)) {
        // Compared with the balance read when the store opened or after the last purchase.
        if (total_coins < meta->price) {
            not_enough_coins();
        } else {
            Prefs& prefs = engine().service<Prefs>();
            prefs.set_int(keys::kTotalCoins, total_coins - meta->price);
            // Armour is kept as two settings instead of a count, so it does not go through
            // buy_pack.
            prefs.set_int("armour_selected", 0);
            prefs.set_int("armour_equipped", 1);
            get_count_of_items();
        }
    }
    click();
}

// The store stays open under the panel.
void store_selection::not_enough_coins() {
    Object* panel = nec_panel.get();
    if (panel == nullptr) return;
    panel->set_active(true);
    // Hands the panel this object as the place to return to.
    panel->send_message("set_prev_panel", Value(&object()));
}

// Without a panel to return to, the store still closes.
void store_selection::close_into(Ref<Object>& panel) {
    if (Object* back = panel.get()) back->set_active(true);
    object().set_active(false);
}

// There are three ways out: a finished mission goes to the loading panel, a running one resumes at
// prev_panel, and outside a mission the loading panel is told to load the mission scene.
void store_selection::play_btn_pressed() {
    Object* loading = loading_panel.get();
    if (is_game_play) {
        const GameManager* mission = engine().find_object_of_type<GameManager>();
        // Having no GameManager counts as a mission still running, so the store just closes into
        // prev_panel.
        if (mission != nullptr && mission->game_end_called) {
            object().set_active(false);
            if (loading) {
                loading->set_active(true);
                loading->send_message("start_loading_loaded");
            }
        } else {
            close_into(prev_panel);
        }
    } else {
        if (loading) {
            loading->set_active(true);
            loading->send_message("start_loading", Value(std::string(scenes::kMission)));
        }
        object().set_active(false);
    }
    click();
}

void store_selection::back_pressed() {
    close_into(prev_panel);
    if (is_game_play) Hide_Banner();
    click();
}

void store_selection::Hide_Banner() {
    Object* ads = ads_obj.get();
    // The object was looked up once in on_start; if it or its AdManager is absent, nothing
    // happens.
    if (AdManager* manager = ads ? ads->get_component<AdManager>() : nullptr) manager->HideBanner();
}

void store_selection::click() const {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

}  // namespace rl
