/*
 * Draws and runs a coin store in immediate mode: each on_gui pass paints the widgets and acts at
 * once on the button pressed. Purchases check the cached coin total, write the new values to Prefs
 * and then reread them through get_count_of_items, so the cache follows the store. A price above
 * the total raises a flag that replaces the store with a prompt until OK is pressed. The variant
 * chooses the seeded counts, the armour offer and how often time is stopped.
 */
#include "game/menus/immediate_store.h"

#include <algorithm>
#include <array>

#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/immediate/gui.h"

namespace rl {
namespace {

// Button captions, translated through the term table.
enum Caption { kPlay, kBack, kOk, kNotEnough, kCaptionCount };
// The order must match Caption, whose values index this table and the translated copies.
constexpr std::array<const char*, kCaptionCount> kCaptionTerms = {"PLAY", "BACK", "OK", "NOT ENOUGH COINS"};

constexpr int kCoinsStyle = 8;
constexpr int kPriceStyle = 11;
constexpr int kArmourPriceStyle = 18;

void seed(Prefs& prefs, const char* key, int value) {
    if (!prefs.has_key(key)) prefs.set_int(key, value);
}

// A pack of 3 reads "×3".
std::string pack_size(int items) { return "\u00d7" + std::to_string(items); }

}  // namespace

// Both price lists start out equal. The copy into medi_prices is made before the move empties the
// argument, because members are initialised in declaration order and medi_prices is declared
// first.
ImmediateStore::ImmediateStore(Variant variant, std::vector<int> prices)
    : medi_prices(prices), medi_pack_deal{1, 3, 5}, air_strike_prices(std::move(prices)), air_strike_pack_deal{1, 3, 5},
      variant_(variant) {}

// Seeding touches missing keys only, so existing progress survives. The -1 for the selected armour
// means none, as armour numbers start at 0 with the one sold in draw_store.
void ImmediateStore::on_create() {
    Prefs& prefs = engine().service<Prefs>();
    seed(prefs, keys::kTotalCoins, 0);
    seed(prefs, keys::kAirStrikeCount, variant_.air_strikes_seeded);
    seed(prefs, keys::kMedicPackCount, variant_.medic_packs_seeded);
    seed(prefs, keys::kArmourSelected, -1);
    seed(prefs, keys::kArmourEquipped, 0);
    if (variant_.sells_armour) seed(prefs, keys::kRateUsPressed, 0);
    is_store_selected = false;
}

void ImmediateStore::on_start() {
    armour_type_euiped = engine().service<Prefs>().get_int(keys::kArmourSelected, -1);
    get_count_of_items();
}

void ImmediateStore::get_count_of_items() {
    const Prefs& prefs = engine().service<Prefs>();
    total_coins = prefs.get_int(keys::kTotalCoins, 0);
    total_medi_pack = prefs.get_int(keys::kMedicPackCount, 0);
    total_air_strike_pack = prefs.get_int(keys::kAirStrikeCount, 0);
    // The counts are already read by now; the message lets the mission's own display follow them.
    if (is_game_play) object().send_message("refresh_values", Value(), Receiver::required);
}

// Works on the cached total, so get_count_of_items must have run since the coins last changed. A
// price equal to the total is accepted. The cache itself is left alone here; the buyer rereads it
// after storing what was bought.
bool ImmediateStore::pay(int price) {
    if (total_coins < price) {
        show_not_enough_propmt = true;
        return false;
    }
    engine().service<Prefs>().set_int(keys::kTotalCoins, total_coins - price);
    return true;
}

// With 250 coins and 2 kits, a pack of 3 for 100 stores 150 coins and 5 kits. The count passed in
// is the cached member, which get_count_of_items then refreshes.
void ImmediateStore::buy(const char* count_key, int& count, int added, int price) {
    if (!pay(price)) return;
    engine().service<Prefs>().set_int(count_key, count + added);
    get_count_of_items();
}

void ImmediateStore::buy_medic_pack(int medic_count, int current_price) {
    buy(keys::kMedicPackCount, total_medi_pack, medic_count, current_price);
}

void ImmediateStore::buy_air_strike_pack(int air_strike_count, int current_price) {
    buy(keys::kAirStrikeCount, total_air_strike_pack, air_strike_count, current_price);
}

void ImmediateStore::buy_armour_pack(int armour_no, int current_price) {
    if (!pay(current_price)) return;
    armour_type_euiped = armour_no;
    Prefs& prefs = engine().service<Prefs>();
    prefs.set_int(keys::kArmourSelected, armour_no);
    prefs.set_int(keys::kArmourEquipped, 1);
    get_count_of_items();
}

const std::string& ImmediateStore::caption(int which) {
    Localization& words = engine().system<Localization>();
    // The first call fills the list too, as it is still empty. The reference returned stays valid
    // until a language change rebuilds the list.
    if (captions_version_ != words.version()) {
        captions_version_ = words.version();
        captions_.clear();
        for (const char* term : kCaptionTerms) captions_.push_back(words.translate(term));
    }
    return captions_[static_cast<std::size_t>(which)];
}

void ImmediateStore::leave() {
    // Time goes back to normal speed, not to whatever scale was set before the store opened.
    engine().time().set_time_scale(1.0f);
    is_store_selected = false;
}

void ImmediateStore::on_gui() {
    if (!is_store_selected) {
        // Clearing the flag while hidden is what makes the next showing stop time again.
        if (variant_.stops_time_each_showing) called = false;
        return;
    }
    Gui gui(engine());
    // Drawing below uses design coordinates, which this matrix scales to the screen. The lower
    // bound of 1 keeps a zero size out of the fit.
    gui.matrix = GuiMatrix::fit({std::max(native_width, 1.0f), std::max(native_height, 1.0f)}, gui.screen_size());
    gui.skin = &skin;
    if (!called) {
        engine().time().set_time_scale(0.0f);
        called = true;
    }
    if (!show_not_enough_propmt) {
        draw_store(gui);
        // Checked again because a purchase inside draw_store may just have raised the prompt,
        // which is then painted over the store in this same pass. On later passes the store is not
        // drawn at all, so none of its buttons can be pressed behind the prompt.
        if (!show_not_enough_propmt) {
            if (variant_.sells_armour) gui.button(generic_more_game_btnR, "", generic_more_games_btn);  // leads nowhere
            return;
        }
    }
    draw_prompt(gui);
}

void ImmediateStore::draw_store(Gui& gui) {
    gui.draw_texture(store_bgR, store_bg);
    gui.label(total_coins_labelR, std::to_string(total_coins), skin.custom(kCoinsStyle));
    if (!is_game_play && gui.button(play_btnR, caption(kPlay), play_btn)) {
        // The store is closed and time restarted before the receiver of start_play takes over.
        leave();
        object().send_message("start_play", Value(), Receiver::required);
    }
    if (gui.button(back_btnR, caption(kBack), back_btn)) leave();
    draw_packs(gui, medi_pack_screen_btn, medi_pack_screen_btnR, medi_prices, medi_pack_deal, true);
    draw_packs(gui, air_strike_screen_btn, air_strike_screen_btnR, air_strike_prices, air_strike_pack_deal, false);
    if (!variant_.sells_armour) return;
    if (gui.button(armour_btnR, "", armour_btn)) buy_armour_pack(0, armour_price);
    // Shares the button's rectangle and is drawn after it, so the price lies on top.
    gui.label(armour_btnR, std::to_string(armour_price), skin.custom(kArmourPriceStyle));
}

void ImmediateStore::draw_packs(Gui& gui, const std::vector<GuiStyle>& styles, const std::vector<GuiRect>& rects,
                                const std::vector<int>& prices, const std::vector<int>& deals, bool medic) {
    // The shortest list decides: 3 rectangles, 3 deals and 2 prices draw 2 packs. Missing styles
    // do not shorten it; those packs use the skin's plain button.
    const std::size_t packs = std::min({rects.size(), prices.size(), deals.size()});
    for (std::size_t i = 0; i < packs; ++i) {
        const GuiStyle& style = i < styles.size() ? styles[i] : skin.button;
        if (gui.button(rects[i], pack_size(deals[i]), style)) {
            medic ? buy_medic_pack(deals[i], prices[i]) : buy_air_strike_pack(deals[i], prices[i]);
        }
        gui.label(rects[i], std::to_string(prices[i]), skin.custom(kPriceStyle));
    }
}

void ImmediateStore::draw_prompt(Gui& gui) {
    gui.draw_texture(not_coin_main_bgR, not_coin_main_bg);
    if (variant_.sells_armour) gui.draw_texture({0.0f, 0.0f, 1280.0f, 800.0f}, black_trans_bg);
    // A copy, so that the prompt's background does not change the skin's shared box style.
    GuiStyle box = skin.box;
    box.background = not_coin_bg;
    gui.box(not_coin_bgR, caption(kNotEnough), box);
    // Only the flag is cleared; the store is drawn again from the next pass.
    if (gui.button(ok_btnR, caption(kOk), ok_btn)) show_not_enough_propmt = false;
    if (variant_.sells_armour) gui.button(generic_more_game_btnR, "", generic_more_games_btn);
}

}  // namespace rl
