// The store panel: purchases against the stored coins, the not-enough-coins panel and its way
// back, the tabs, the mission's time while it is open, and the value displays.
#include <string>

#include "game/menus/nec_selection.h"
#include "game/menus/purchase_meta.h"
#include "game/menus/show_values.h"
#include "game/menus/store_selection.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "tests/game/ui_motion/motion_test.h"

namespace rl::test {
namespace {

// Builds a store panel from bare objects, calls its purchase, tab and closing methods directly,
// and checks the stored counts, the displays, which panels are active and the time scale. Opening
// the store reads the coin balance that purchases are checked against, so tests store their coins
// before open(), or call get_count_of_items() after a later change. A refused purchase shows the
// not-enough-coins panel and records the store as the place its OK returns to. build() has to run
// before pack() and open(), which use the objects it makes.
class Store : public MotionTest {
protected:
    static constexpr int kTabs = 3;

    /// Builds the store closed; open() shows it.
    void build(bool in_mission = false) {
        // An object tagged Player is all that sets a mission apart from the menu here; the store's
        // is_game_play follows from it.
        if (in_mission) make("Player").set_tag("Player");
        nec = &make("NotEnoughCoins");
        nec->add_component<nec_selection>();
        nec->set_active(false);
        store_object = &make("Store");
        store_object->set_tag("store");
        // Hidden before the component is added, so that the work done on opening waits for open(),
        // when the panel and tab lists are filled.
        store_object->set_active(false);
        store = &store_object->add_component<store_selection>();
        store->nec_panel = nec;
        // The three lists run in parallel: index i is the same tab in each, so all must have kTabs
        // entries.
        for (int i = 0; i < kTabs; ++i) {
            const std::string n = std::to_string(i);
            store->highlight_btn.push_back(&make("TabButton" + n, store_object));
            store->active_panel.push_back(&make("TabContent" + n, store_object));
            store->highlight_panel.push_back(&make("TabHighlight" + n, store_object));
        }
        coins_display = display(value_type::coins);
        medic_display = display(value_type::medic);
    }
    // Displays stand outside the store object and stay active when it closes. Their type and text
    // are set after the component is added, so tests read them only after a frame or a refresh.
    Text* display(value_type type) {
        Object& o = make("Display");
        auto& d = o.add_component<show_values>();
        d.type = type;
        d.text = &o.add_component<Text>();
        return d.text.get();
    }
    // The purchase methods take the button object itself and read the item count and price from
    // its purchase_meta.
    Object& pack(int items, int price) {
        Object& button = make("Pack", store_object);
        auto& meta = button.add_component<purchase_meta>();
        meta.number_of_items = items;
        meta.price = price;
        return button;
    }
    void open(int tab = 0) {
        // Set before activation, because opening is what picks the tab to show.
        store->active_panel_no = tab;
        store_object->set_active(true);
        frames(1);
    }

    Object* nec = nullptr;
    Object* store_object = nullptr;
    store_selection* store = nullptr;
    Text* coins_display = nullptr;
    Text* medic_display = nullptr;
};

TEST_F(Store, BuyingWithExactlyTheCoinsStoresBothCountsAndTheDisplaysFollow) {
    prefs().set_int("total_coins", 800);
    prefs().set_int("medic_pack_count", 2);
    prefs().set_int("air_strike_count", 1);
    build();
    // The price equals the balance, so the purchase must be allowed at equality: 800 - 800 leaves
    // 0 coins, and 2 + 3 gives 5 packs.
    Object& medic_pack = pack(3, 800);
    open();
    EXPECT_EQ(coins_display->text, "800");

    store->buy_medic_pack(&medic_pack);
    EXPECT_EQ(prefs().get_int("total_coins"), 0);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 5);
    EXPECT_EQ(coins_display->text, "0");
    EXPECT_EQ(medic_display->text, "5");
    EXPECT_FALSE(nec->active_self());

    prefs().set_int("total_coins", 300);
    // The line above changes the stored coins without telling the store, which still holds 0.
    // After this read, 300 - 250 leaves 50.
    store->get_count_of_items();
    store->buy_air_strike_pack(&pack(2, 250));
    EXPECT_EQ(prefs().get_int("total_coins"), 50);
    EXPECT_EQ(prefs().get_int("air_strike_count"), 3);
}

TEST_F(Store, TooFewCoinsChangeNothingAndThePanelLeadsBackToTheStore) {
    // One coin short of the price of 800.
    prefs().set_int("total_coins", 799);
    prefs().set_int("medic_pack_count", 2);
    build();
    Object& medic_pack = pack(3, 800);
    open();

    store->buy_medic_pack(&medic_pack);
    EXPECT_EQ(prefs().get_int("total_coins"), 799);
    EXPECT_EQ(prefs().get_int("medic_pack_count"), 2);
    EXPECT_TRUE(nec->active_self());
    EXPECT_TRUE(store_object->active_self()) << "the store stays open under the panel";
    EXPECT_EQ(nec->get_component<nec_selection>()->prev_panel.get(), store_object);

    store_object->set_active(false);  // an opener that hides itself
    nec->get_component<nec_selection>()->ok_pressed();
    EXPECT_FALSE(nec->active_self());
    EXPECT_TRUE(store_object->active_self());
}

TEST_F(Store, ArmourIsPaidFromTheBalanceReadWhenTheStoreOpened) {
    prefs().set_int("total_coins", 100);
    build();
    Object& armour = pack(1, 500);
    open();
    prefs().set_int("total_coins", 1000);  // changed behind the open store
    // The balance read on opening is 100, below the price of 500, so the purchase is refused
    // although 1000 coins are stored by now.
    store->buy_armour_pack(&armour);
    EXPECT_TRUE(nec->active_self());
    EXPECT_EQ(prefs().get_int("total_coins"), 1000);
    // has_key() rather than a value, since a stored 0 would also mean that the refused purchase
    // had written something.
    EXPECT_FALSE(prefs().has_key("armour_equipped"));

    store->get_count_of_items();
    store->buy_armour_pack(&armour);
    EXPECT_EQ(prefs().get_int("total_coins"), 500);
    EXPECT_EQ(prefs().get_int("armour_selected"), 0);
    EXPECT_EQ(prefs().get_int("armour_equipped"), 1);
}

TEST_F(Store, OpensOnTheChosenTabAndSwitchesTabs) {
    build();
    open(2);
    for (int i = 0; i < kTabs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->active_panel[static_cast<std::size_t>(i)]->active_self(), i == 2);
        EXPECT_EQ(store->highlight_btn[static_cast<std::size_t>(i)]->active_self(), i == 2);
        EXPECT_EQ(store->highlight_panel[static_cast<std::size_t>(i)]->active_self(), i == 2);
    }
    // Changes the content panels only; the highlight stays on tab 2 until button_active_click()
    // moves it. A full switch of tabs therefore takes both calls.
    store->panel_active_click(1);
    EXPECT_TRUE(store->active_panel[1]->active_self());
    EXPECT_FALSE(store->active_panel[2]->active_self());
    EXPECT_TRUE(store->highlight_panel[2]->active_self()) << "the content highlight changes on its own";
    store->button_active_click(0);
    EXPECT_TRUE(store->highlight_panel[0]->active_self());
    EXPECT_FALSE(store->highlight_panel[2]->active_self());
}

TEST_F(Store, InsideAMissionTheStoreStopsTimeUntilItCloses) {
    build(true);
    Object& failure_panel = make("Failure");
    failure_panel.set_active(false);
    // back_pressed() shows this panel as it closes the store; play_btn_pressed() closes the store
    // as well, and both must set time going again.
    store->prev_panel = &failure_panel;
    open();
    EXPECT_TRUE(store->is_game_play);
    EXPECT_EQ(engine().time().time_scale(), 0.0f);

    store->back_pressed();
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
    EXPECT_TRUE(failure_panel.active_self());
    EXPECT_FALSE(store_object->active_self());

    // No frame runs between this and the check, so time has to stop as part of the activation.
    store_object->set_active(true);
    EXPECT_EQ(engine().time().time_scale(), 0.0f) << "every later opening stops it again";
    store->play_btn_pressed();
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
    EXPECT_FALSE(store_object->active_self());
}

TEST_F(Store, InTheMenuTheStoreLeavesTimeRunning) {
    build();
    open();
    EXPECT_FALSE(store->is_game_play);
    EXPECT_EQ(engine().time().time_scale(), 1.0f);
}

// first and second go to stars_value1 and stars_value2, while stars_value3 stays all zeros. total
// is signed because a character that is no digit lowers it.
struct StarCase {
    const char* name;
    std::string first, second;
    int total;
};

// Positions 1 to 30 of each string are counted. The 'x' sits at 30 and the '9' at 31, so the two
// cases fix the upper end from both sides: 'x' must count as -1 and '9' must add nothing. In "03"
// only the 3 at position 1 counts, and an empty string adds nothing.
TEST_F(Store, TheStarTotalAddsTheDigitsOfEveryLevel) {
    const std::string zeros(61, '0');
    std::string at_one = zeros, at_zero = zeros, letter = zeros;
    at_one[1] = '3';
    at_zero[0] = '3';
    letter[30] = 'x';
    std::string past_thirty = zeros;
    past_thirty[31] = '9';
    build();
    Text* stars = display(value_type::stars);
    for (const StarCase& c : {StarCase{"all zero", zeros, zeros, 0}, StarCase{"a 3 at level 1", at_one, zeros, 3},
                              StarCase{"position 0 is no level", at_zero, zeros, 0},
                              StarCase{"a non-digit counts -1", zeros, letter, -1},
                              StarCase{"past level 30 is not counted", past_thirty, at_one, 3},
                              StarCase{"a short string counts what it has", "03", "", 3}}) {
        SCOPED_TRACE(c.name);
        prefs().set_string("stars_value1", c.first);
        prefs().set_string("stars_value2", c.second);
        prefs().set_string("stars_value3", zeros);
        // Storing a string does not update a display by itself, and the store is never opened
        // here, so the refresh is asked for directly.
        show_values::refresh_all(engine());
        EXPECT_EQ(stars->text, std::to_string(c.total));
    }
}

}  // namespace
}  // namespace rl::test
