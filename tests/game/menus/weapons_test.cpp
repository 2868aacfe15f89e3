// The weapon screens: cards that show whether a weapon is owned, walking the cards, buying a
// weapon and upgrading its stats with the stored coins, the not-enough-coins panel, the
// upgrade panel's card, the stat bars and the clip-size blips, and what reaches the mission.
#include <string>
#include <vector>

#include "game/menus/bar_fill.h"
#include "game/menus/clip_size_controller.h"
#include "game/menus/guns.h"
#include "game/menus/inventory.h"
#include "game/menus/loading_text.h"
#include "game/menus/nec_selection.h"
#include "game/menus/show_values.h"
#include "game/menus/test_weapon_selection.h"
#include "game/menus/weapon_selection.h"
#include "game/menus/weapons_upgrade.h"
#include "game/mission/game_manager.h"
#include "game/state/game_data.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

/// The selection panel with four cards (a locked and an owned look each), their markers, a
/// coins display and the not-enough-coins panel; built hidden, open() shows it.
class WeaponScreens : public MotionTest {
protected:
    // Weapon numbers run from 1 to this value, and the lists indexed by them hold one entry more.
    static constexpr int kWeapons = 4;

    // Everything is attached while the panel is hidden, so the selection and its cards first act
    // in open(). Settings a test wants them to find must be stored before that.
    void build() {
        make("Main Camera").set_tag("MainCamera");
        main_panel = &make("MainPanel");
        nec = &make("NotEnoughCoins");
        nec->add_component<nec_selection>();
        nec->set_active(false);
        panel = &make("WeaponSelection");
        panel->set_active(false);
        selection = &panel->add_component<weapon_selection>();
        selection->back_panel = main_panel;
        selection->not_enough_coinobj = nec;
        // An empty slot 0 in both lists makes the index equal to the weapon number. total_weapons
        // must still come out as 4 although each list has five entries.
        selection->guns.emplace_back();
        selection->guns_activated_blip.emplace_back();
        for (int n = 1; n <= kWeapons; ++n) {
            Object& card = make("Card" + std::to_string(n), panel);
            auto& gun = card.add_component<guns>();
            gun.this_weapon_no = n;
            gun.locked_obj = &make("Locked", &card);
            gun.unlocked_obj = &make("Owned", &card);
            // The label hangs under the locked look and reads 100 times the weapon number, so
            // weapon 3 costs 300. The purchase takes its price from this text.
            Object& price = make("Price", gun.locked_obj.get());
            price.add_component<Text>().text = std::to_string(100 * n);
            selection->guns.emplace_back(&card);
            // Markers are children of the panel, not of their card, so hiding a card does not hide
            // its marker; the selection has to switch both.
            selection->guns_activated_blip.emplace_back(&make("Marker" + std::to_string(n), panel));
        }
        // The type is not set, so this relies on show_values showing the coins by default.
        Object& display = make("Coins");
        auto& coins = display.add_component<show_values>();
        coins_text = &display.add_component<Text>();
        coins.text = coins_text;
    }
    void open() {
        panel->set_active(true);
        frames(1);
    }
    // card() and marker() take a weapon number from 1 to kWeapons. Slot 0 is empty and must not be
    // asked for.
    Object& card(int n) { return *selection->guns[static_cast<std::size_t>(n)].get(); }
    Object& marker(int n) { return *selection->guns_activated_blip[static_cast<std::size_t>(n)].get(); }
    Object* price_label(int n) { return card(n).get_component<guns>()->locked_obj->find_child("Price"); }
    bool owned_look(int n) { return card(n).get_component<guns>()->unlocked_obj->active_self(); }
    // Reads each object's own active flag, so the answer does not depend on whether the panel
    // around the cards is shown. Every call also checks that card and marker agree, so a test that
    // only compares the returned numbers covers the markers too.
    std::vector<int> shown_cards() {
        std::vector<int> shown;
        for (int n = 1; n <= kWeapons; ++n) {
            EXPECT_EQ(card(n).active_self(), marker(n).active_self()) << "card and marker of weapon " << n;
            if (card(n).active_self()) shown.push_back(n);
        }
        return shown;
    }

    // Null until build() has run. They only point at objects made through make(), and nothing here
    // deletes them.
    Object* main_panel = nullptr;
    Object* nec = nullptr;
    Object* panel = nullptr;
    weapon_selection* selection = nullptr;
    Text* coins_text = nullptr;
};

TEST_F(WeaponScreens, AFreshPlayerOwnsWeaponOneOnlyAndHasItSelected) {
    build();
    open();
    EXPECT_EQ(selection->total_weapons, kWeapons);
    EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_1"), 1);
    // The default of 0 lets a missing key pass as not owned. The last check of this test uses -1
    // instead, because there the key must really have been written, which happens only when card 2
    // comes into view.
    for (int n = 2; n <= kWeapons; ++n) EXPECT_EQ(prefs().get_int("weapons_unlocked_" + std::to_string(n), 0), 0) << n;
    EXPECT_EQ(shown_cards(), std::vector<int>{1});
    EXPECT_TRUE(owned_look(1));
    selection->next_weapon_btn_click();
    EXPECT_FALSE(owned_look(2));
    EXPECT_EQ(card(2).get_component<guns>()->weapon_string, "2");
    EXPECT_EQ(prefs().get_int("weapons_unlocked_2", -1), 0) << "a card seeds its key when first shown";
}

// One move through the cards: the stored selection to open with, the call to make and the card
// expected afterwards. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct WalkCase {
    const char* name;
    int from;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*walk)(weapon_selection&);
    int shown;
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of WalkCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkingTheCards : public WeaponScreens, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkingTheCards, ShowsOneCardAndItsMarker) {
    const WalkCase& c = GetParam();
    // The panel takes its first card from this key on opening, so it is stored before build() and
    // open().
    prefs().set_int("weapon_sel_1", c.from);
    build();
    open();
    c.walk(*selection);
    EXPECT_EQ(selection->current_weapon, c.shown);
    EXPECT_EQ(shown_cards(), std::vector<int>{c.shown});
}

// With four cards, next from 4 gives 1 and previous from 1 gives 4. A jump to 9 lies past the last
// card and also ends on 1.
INSTANTIATE_TEST_SUITE_P(
    Cards, WalkingTheCards,
    ::testing::Values(WalkCase{"next", 2, [](weapon_selection& s) { s.next_weapon_btn_click(); }, 3},
                      WalkCase{"next_on_the_last_shows_the_first", 4, [](weapon_selection& s) { s.next_weapon_btn_click(); }, 1},
                      WalkCase{"previous_on_the_first_shows_the_last", 1, [](weapon_selection& s) { s.prev_weapon_btn_click(); }, 4},
                      WalkCase{"jump_from_the_strip", 1, [](weapon_selection& s) { s.next_weapon_btn_click(3); }, 3},
                      WalkCase{"jump_past_the_last_shows_the_first", 3, [](weapon_selection& s) { s.next_weapon_btn_click(9); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponScreens, AStoredSelectionPastTheLastCardShowsNoCard) {
    // A stored number past the last card is kept as it is, unlike a jump past the last, which goes
    // to the first. The panel opens with no card and no marker, and current_weapon stays 7.
    prefs().set_int("weapon_sel_1", 7);
    build();
    open();
    EXPECT_TRUE(shown_cards().empty());
    EXPECT_EQ(selection->current_weapon, 7);
}

TEST_F(WeaponScreens, BuyingWithExactlyThePriceOwnsAndSelectsTheWeaponAndLeavesNoCoins) {
    // Exactly the price of weapon 3, 100 * 3, so equality has to be enough and 0 coins remain.
    prefs().set_int("total_coins", 300);
    build();
    open();
    selection->next_weapon_btn_click(3);
    selection->buy_weapon(price_label(3));
    EXPECT_EQ(prefs().get_int("total_coins"), 0);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_3"), 1);
    EXPECT_EQ(prefs().get_int("weapon_sel_1"), 3);
    EXPECT_EQ(shown_cards(), std::vector<int>{3});
    EXPECT_TRUE(owned_look(3)) << "shown again, the card takes its owned look";
    EXPECT_EQ(coins_text->text, "0");
    EXPECT_TRUE(panel->active_self());
    EXPECT_FALSE(nec->active_self());
}

TEST_F(WeaponScreens, OneCoinShortChangesNothingAndThePanelLeadsBackToTheSelection) {
    prefs().set_int("total_coins", 299);
    build();
    open();
    // Browsing shows the card but does not store it as the selection: weapon_sel_1 still reads 1
    // after the refused purchase. Only a purchase or next_pressed() stores the weapon on show.
    selection->next_weapon_btn_click(3);
    selection->buy_weapon(price_label(3));
    EXPECT_EQ(prefs().get_int("total_coins"), 299);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_3"), 0);
    EXPECT_EQ(prefs().get_int("weapon_sel_1"), 1);
    EXPECT_TRUE(nec->active_self());
    // The selection hides itself behind the not-enough-coins panel, whereas the store stays open
    // beneath it. OK must therefore bring the selection back, or no panel would be left on show.
    EXPECT_FALSE(panel->active_self());

    nec->get_component<nec_selection>()->ok_pressed();
    EXPECT_FALSE(nec->active_self());
    EXPECT_TRUE(panel->active_self());
}

TEST_F(WeaponScreens, APriceLabelThatReadsNoPriceBuysNothing) {
    prefs().set_int("total_coins", 5000);
    build();
    open();
    selection->next_weapon_btn_click(2);
    price_label(2)->get_component<Text>()->set_text("FREE");
    // Started after the label is changed, so only the two purchase calls can add lines.
    LogCapture log;
    selection->buy_weapon(price_label(2));
    selection->buy_weapon(nullptr);
    EXPECT_EQ(prefs().get_int("total_coins"), 5000);
    EXPECT_EQ(prefs().get_int("weapons_unlocked_2"), 0);
    // One line for the unreadable label and one for the null label. This is an ASSERT because the
    // next check indexes the first line. That line must name the label by its full object path, so
    // that the wrong text can be found in the scene.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("WeaponSelection/Card2/Locked/Price"), std::string::npos) << log.lines()[0].text;
}

TEST_F(WeaponScreens, NextMakesTheShownWeaponTheSelectionWithItsLevelsAndLoadsTheMission) {
    // next_pressed() ends in a load of the scene named "1", and its only object, Mission, is what
    // the last check looks for.
    assets.write("scenes/1.scene.json", R"({ "objects": [ { "name": "Mission" } ] })");
    // Three different levels, so that a value handed over in the wrong field would show.
    prefs().set_int("weapon_2_clipsize", 4);
    prefs().set_int("weapon_2_damage", 3);
    prefs().set_int("weapon_2_zoom", 2);
    build();
    Object& loading = make("Loading");
    loading.add_component<loading_text>();
    loading.set_active(false);
    selection->loading_panel = &loading;
    open();
    selection->next_weapon_btn_click(2);  // not owned: next still takes it
    // Stores the weapon, copies its levels to game_data and swaps the panels at once; those checks
    // run before any frame. The mission itself loads only after the loading text has held for
    // kHeldFrames, hence the frames further down with ten to spare.
    selection->next_pressed();
    const game_data& data = *game_data::Instance();
    EXPECT_EQ(prefs().get_int("weapon_sel_1"), 2);
    EXPECT_EQ(data.ist_clip_size, 4);
    EXPECT_EQ(data.ist_damage, 3);
    EXPECT_EQ(data.zoom, 2);
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(loading.active_self());
    frames(loading_text::kHeldFrames + 10);
    EXPECT_TRUE(engine().find("Mission"));
}

TEST_F(WeaponScreens, TheUpgradeButtonOpensThatWeaponsCardAndBackReturns) {
    prefs().set_int("my_custom_level_fail_tut_purchase", 1);
    build();
    Object& upgrade = make("WeaponUpgrade");
    upgrade.set_active(false);
    auto& upgrades = upgrade.add_component<weapons_upgrade>();
    upgrades.weapons_selection_panel = panel;
    // Slot 0 is a real object here, not an empty entry as in the selection. All five cards start
    // active, so opening the panel has to hide every one but the chosen card.
    for (int n = 0; n <= kWeapons; ++n) upgrades.guns.emplace_back(&make("UpgradeCard" + std::to_string(n), &upgrade));
    selection->upgrade_panel = &upgrade;
    open();

    selection->upgrade_btn_pressed(3);
    // The weapon number travels between the two panels in this static, and the upgrade panel's
    // current_weapon must end up the same.
    EXPECT_EQ(GameManager::weapon_upgrade_no, 3);
    EXPECT_FALSE(panel->active_self());
    ASSERT_TRUE(upgrade.active_self());
    for (int n = 0; n <= kWeapons; ++n) EXPECT_EQ(upgrades.guns[static_cast<std::size_t>(n)]->active_self(), n == 3) << n;
    EXPECT_EQ(upgrades.current_weapon, 3);

    upgrades.back_pressed();
    EXPECT_FALSE(upgrade.active_self());
    // Going back hides the card as well as the panel, so it is not left active for the next
    // opening, which may be for another weapon.
    EXPECT_FALSE(upgrades.guns[3]->active_self());
    EXPECT_TRUE(panel->active_self());

    selection->back_pressed();
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(main_panel->active_self());
}

/// One upgrade row on a shown card, with its bar, price label and button.
class UpgradeRow : public MotionTest {
protected:
    // Prices are indexed by the level they buy: with {0, 0, 200, 500}, level 2 costs 200 and level
    // 3 costs 500. The row stays hidden until its last field is set, because activating it seeds
    // the stored level and fills in the bar and the price.
    inventory& build(int initial, int final, std::vector<int> prices) {
        nec = &make("NotEnoughCoins");
        Object& earlier = make("EarlierOpener");
        earlier.set_active(false);
        // A return target left by some earlier opener. The row has to replace or clear it when it
        // shows the panel, otherwise OK would open the wrong object.
        nec->add_component<nec_selection>().prev_panel = &earlier;
        nec->set_active(false);
        Object& holder = make("Row");
        holder.set_active(false);
        row = &holder.add_component<inventory>();
        row->inventory_name = "damage";
        row->weapon_number = 2;
        row->initial_value = initial;
        row->final_value = final;
        row->upgrade_prices = std::move(prices);
        row->not_enough_coinobj = nec;
        row->bar_image = &make("Bar", &holder).add_component<ui::Image>();
        row->upgrade_price_text = &make("Price", &holder).add_component<Text>();
        row->upgrade_btn = &make("Button", &holder);
        holder.set_active(true);
        return *row;
    }
    float fill() { return row->bar_image->fill_amount; }
    std::string price() { return row->upgrade_price_text->text; }

    Object* nec = nullptr;
    inventory* row = nullptr;
};

TEST_F(UpgradeRow, FillsAFifthOfTheBarPerLevelAndReadsUpgradedAtTheLast) {
    prefs().set_int("total_coins", 1000);
    // Nothing is stored, so the initial level 1 is written. The bar shows 1/5 = 0.2, and the label
    // shows prices[2] = 200. The upgrades then leave 1000 - 200 = 800 and 800 - 500 = 300 coins.
    build(1, 3, {0, 0, 200, 500});
    EXPECT_EQ(row->weapon_name, "weapon_2_damage");
    EXPECT_EQ(prefs().get_int("weapon_2_damage"), 1);
    EXPECT_FLOAT_EQ(fill(), 0.2f);
    EXPECT_EQ(price(), "200");
    EXPECT_EQ(row->next_invent_no, 2);

    row->upgrade_pressed();
    EXPECT_EQ(prefs().get_int("weapon_2_damage"), 2);
    EXPECT_EQ(prefs().get_int("total_coins"), 800);
    EXPECT_FLOAT_EQ(fill(), 0.4f);
    EXPECT_EQ(price(), "500");

    row->upgrade_pressed();
    EXPECT_EQ(prefs().get_int("weapon_2_damage"), 3);
    EXPECT_EQ(prefs().get_int("total_coins"), 300);
    // A level is always a fifth of the bar, whatever the final level, so a row that ends at 3
    // stops at 0.6 and does not fill up.
    EXPECT_FLOAT_EQ(fill(), 0.6f);
    EXPECT_EQ(price(), "UPGRADED");
    EXPECT_FALSE(row->upgrade_btn->active_self());
    // Stays at the final level instead of going to 4, which would lie past the end of the four
    // prices.
    EXPECT_EQ(row->next_invent_no, 3);

    // Called directly although the button is hidden, so the method itself has to refuse. The 300
    // coins left would not cover 500 either, which is why the not-enough-coins panel is checked
    // too: it must not appear.
    row->upgrade_pressed();
    EXPECT_EQ(prefs().get_int("total_coins"), 300) << "the last level is not sold again";
    EXPECT_FALSE(nec->active_self());
}

TEST_F(UpgradeRow, TooFewCoinsChangeNothingAndShowThePanelOverTheCard) {
    prefs().set_int("total_coins", 199);
    prefs().set_int("weapon_2_damage", 1);
    // The initial level 2 is above the stored 1, yet the stored value stands. The next level is
    // therefore 2 at 200 coins, one more than the player has.
    build(2, 3, {0, 0, 200, 500});
    EXPECT_EQ(prefs().get_int("weapon_2_damage"), 1) << "a stored level is never seeded over";
    row->upgrade_pressed();
    EXPECT_EQ(prefs().get_int("weapon_2_damage"), 1);
    EXPECT_EQ(prefs().get_int("total_coins"), 199);
    EXPECT_TRUE(nec->active_self());
    nec->get_component<nec_selection>()->ok_pressed();
    EXPECT_FALSE(engine().scenes().active_scene().find("EarlierOpener")->active_self()) << "OK closes the panel and opens no earlier opener over the card";
}

TEST_F(UpgradeRow, AStatBarShowsItsLevelAndPassesItOnAsTheClipSize) {
    prefs().set_int("weapon_3_zoom", 4);
    Object& holder = make("Bars");
    holder.set_active(false);
    auto& seeded = holder.add_component<bar_fill>();
    // Nothing is stored for this stat, so the initial value 2 is written and the bar shows 2/5 =
    // 0.4. The zoom bar finds its stored 4 and shows 0.8.
    seeded.inventory_name = "damage";
    seeded.weapon_number = 3;
    seeded.initial_value = 2;
    seeded.bar_image = &make("DamageBar", &holder).add_component<ui::Image>();
    auto& stored = holder.add_component<bar_fill>();
    stored.inventory_name = "zoom";
    stored.weapon_number = 3;
    stored.bar_image = &make("ZoomBar", &holder).add_component<ui::Image>();
    // Both bars come up in this one call, in the order they were added. Each writes its level to
    // the same ist_clip_size, so the 2 from damage is replaced by the 4 from zoom. Adding them the
    // other way round would change the result.
    holder.set_active(true);
    EXPECT_EQ(prefs().get_int("weapon_3_damage"), 2);
    EXPECT_EQ(seeded.weapon_name, "weapon_3_damage");
    EXPECT_FLOAT_EQ(seeded.bar_image->fill_amount, 0.4f);
    EXPECT_FLOAT_EQ(stored.bar_image->fill_amount, 0.8f);
    EXPECT_EQ(game_data::Instance()->ist_clip_size, 4) << "the last bar shown wins, whatever its stat";
}

struct BlipCase {
    const char* name;
    // 0 means that nothing is stored and the initial level has to be seeded.
    int level;
    std::vector<bool> blips_shown;  // blips 1 to 4
    bool button_shown;
    // The label's exact text; empty when there is no next level to sell.
    const char* price;
};
void PrintTo(const BlipCase& c, std::ostream* os) { *os << c.name; }

// Takes its cases from the Levels table below, one clip object for each.
class ClipBlips : public MotionTest, public ::testing::WithParamInterface<BlipCase> {};

TEST_P(ClipBlips, ShowOneBlipPerLevelAndTheNextPrice) {
    const BlipCase& c = GetParam();
    if (c.level > 0) prefs().set_int("weapon_2_clipsize", c.level);
    Object& holder = make("Clip");
    holder.set_active(false);
    auto& clip = holder.add_component<clip_size_controller>();
    clip.weapon_number = 2;
    clip.initial_value = 2;
    // Indexed by the level to be bought: a clip at level 1 offers 150 and one at level 2 offers
    // 400. Level 3 is the last index, so nothing is left to offer.
    clip.upgrade_prices = {0, 0, 150, 400};
    clip.upgrade_price_text = &make("Price", &holder).add_component<Text>();
    clip.upgrade_btn = &make("Button", &holder);
    // The button and all the blips start hidden, so whatever is active afterwards was switched on
    // by the controller.
    clip.upgrade_btn->set_active(false);
    for (int j = 0; j <= 4; ++j) {
        clip.blips.emplace_back(&make("Blip" + std::to_string(j), &holder));
        clip.blips.back()->set_active(false);
    }
    holder.set_active(true);
    // Here weapon_name is the bare number, while the level is stored under weapon_2_clipsize; in
    // an upgrade row or a stat bar the same field holds the whole key.
    EXPECT_EQ(clip.weapon_name, "2");
    EXPECT_FALSE(clip.blips[0]->active_self()) << "blip 0 is left as placed";
    // blips_shown starts at blip 1, so blip j is entry j - 1.
    for (std::size_t j = 1; j <= 4; ++j) EXPECT_EQ(clip.blips[j]->active_self(), c.blips_shown[j - 1]) << "blip " << j;
    EXPECT_EQ(clip.upgrade_btn->active_self(), c.button_shown);
    EXPECT_EQ(clip.upgrade_price_text->text, c.price);
}

// With nothing stored, the initial level 2 lights blips 1 and 2 and offers level 3 at 400. A
// stored 1 is not raised to the initial 2, so one blip shows and level 2 is offered at 150. At
// level 3 the button stays hidden.
INSTANTIATE_TEST_SUITE_P(
    Levels, ClipBlips,
    ::testing::Values(BlipCase{"seeded_with_the_initial_level", 0, {true, true, false, false}, true, "400"},
                      BlipCase{"below_the_initial_level", 1, {true, false, false, false}, true, "150"},
                      BlipCase{"at_the_last_level", 3, {true, true, true, false}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponScreens, TheDevelopmentPanelLogsTheValuesHandedToTheMission) {
    Object& holder = make("Test");
    holder.add_component<test_weapon_selection>();
    // Only the damage is changed; the other three values must read 1 in a fresh game.
    game_data::Instance()->ist_damage = 3;
    LogCapture log;
    frames(1);
    std::vector<std::string> lines;
    for (const LogLine& line : log.lines()) lines.push_back(line.text);
    // Compares the whole log of one frame, so the order of the lines matters and any extra line
    // fails the test.
    EXPECT_EQ(lines, (std::vector<std::string>{"Weapon no = 1", "clip size = 1", "damage = 3", "zoom = 1"}));
}

}  // namespace
}  // namespace rl::test
