// Rewarded offers: what a press asks for and hides, what a finished video pays, and which
// offers stay on screen without a connection.
#include <functional>
#include <set>

#include "game/ads/reward_coins.h"
#include "platform/ui/text.h"
#include "tests/game/ads/ads_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// A panel made with shown false can be given components and have their fields set before it is
// first enabled; the reward panel test relies on this.
Object& panel(Engine& engine, const std::string& name, bool shown) {
    Object& o = engine.scenes().active_scene().create_object(name);
    o.set_active(shown);
    return o;
}

TEST_F(AdsTest, APressedOfferHidesItselfAndIsPaidOnceWhenItsVideoIsWatchedToTheEnd) {
    load_both();
    reward_video_interface& offer = make_offer([](reward_video_interface& o) { o.is_any_panel_to_enable = true; });
    // The press does three things that are checked below: it hides the offer, shows the rewarded
    // video and leaves the offer with the manager, where the completed video finds it.
    offer.double_coins_pressed();
    EXPECT_FALSE(offer.object().active_self());
    EXPECT_EQ(network.shows, std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), &offer.object());

    network.finish_show(AdShowCompletion::completed);
    network.finish_show(AdShowCompletion::completed);
    // Two completions still give 10 coins and not 20, because the first one clears the pending
    // offer.
    EXPECT_EQ(prefs->get_int("total_coins"), 10);
}

TEST_F(AdsTest, APressWithNothingLoadedStillRecordsTheOfferForTheNextCompletedVideo) {
    reward_video_interface& offer = make_offer([](reward_video_interface& o) { o.IsUnlockLevels = true; });
    offer.double_coins_pressed();
    // With no placement loaded nothing may reach the network, yet the offer is still recorded, so
    // it stays payable by a later video.
    EXPECT_TRUE(network.shows.empty());
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), &offer.object());

    // Only the interstitial placement is loaded, so the video that ends below cannot be a rewarded
    // one.
    orvia->on_ad_loaded("video");
    manager->ShowInterstitial(PauseInterstitial, false);
    network.finish_show(AdShowCompletion::completed);
    // Nothing was stored before, and one unlock gives 2: the count of unlocked levels starts from
    // 1, not from 0.
    EXPECT_EQ(prefs->get_int("levels_unlocked"), 2);
}

TEST_F(AdsTest, ASkippedOrFailedVideoPaysNothing) {
    load_both();
    reward_video_interface& offer = make_offer([](reward_video_interface& o) { o.is_any_panel_to_enable = true; });
    offer.double_coins_pressed();
    network.finish_show(AdShowCompletion::skipped);
    orvia->on_show_failure("rewardedVideo", "INTERNAL_ERROR", "x");
    // The default of -1 tells a key that was never written from a stored 0; even writing an
    // unchanged total would fail here.
    EXPECT_EQ(prefs->get_int("total_coins", -1), -1);
}

// One kind of offer: setup fills in its fields while the offer is still inactive, and check looks
// at the stored values and panels after a single completed video.
struct PaymentCase {
    const char* name;
    std::function<void(reward_video_interface&)> setup;
    std::function<void(AdsTest&, Prefs&, const Object& offer, const Object& reward_panel, const Object& levels)> check;
};

// The checks in the table are plain functions outside the fixture and cannot reach its protected
// members, so the fixture hands them the stored values itself.
class Payment : public AdsTest, public ::testing::WithParamInterface<PaymentCase> {
protected:
    void check(const PaymentCase& c, const Object& offer, const Object& reward_panel, const Object& levels) {
        c.check(*this, *prefs, offer, reward_panel, levels);
    }
};

TEST_P(Payment, PaysByTheFirstMatchingKind) {
    // Starting from 4 makes both outcomes visible: 5 after an unlock, and still 4 when another
    // kind was paid. For the same reason the reward panel starts hidden and the level selection
    // starts shown.
    prefs->set_int("levels_unlocked", 4);
    Object& reward_panel = panel(*engine, "RewardPanel", false);
    Object& levels = panel(*engine, "LevelSelection", true);
    Object& label = panel(*engine, "Coins", true);
    Text& coins = label.add_component<Text>();
    // The shared panels and the label are wired first and the case's own fields last, so a case
    // can replace one of them. The objects are captured by reference and outlive the call, which
    // runs the setup at once.
    reward_video_interface& offer = make_offer([&](reward_video_interface& o) {
        o.panel_to_enable_for_reward = &reward_panel;
        o.LevelSelection = &levels;
        o.coins_text = &coins;
        GetParam().setup(o);
    });
    // Called directly, without a press or a network, so that what is tested is the choice of
    // payment alone.
    offer.VideoAdCompleted();
    check(GetParam(), offer.object(), reward_panel, levels);
    // Only kinds that pay coins write this key; for the others there is no total that the label
    // would have to show.
    if (prefs->has_key("total_coins")) {
        EXPECT_EQ(coins.text, std::to_string(prefs->get_int("total_coins")));
    }
}

// Where two kinds are switched on in one offer, the case fixes which one wins: coins go before the
// level unlock, and doubling goes before coins. Reordering the branches in the offer would break
// these cases.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Payment,
    ::testing::Values(
        PaymentCase{"fixed coins",
                    [](reward_video_interface& o) {
                        o.is_any_panel_to_enable = true;
                        o.how_much_coins_to_give = 25;
                        o.IsUnlockLevels = true;  // coins come first
                    },
                    [](AdsTest&, Prefs& p, const Object&, const Object& reward, const Object& levels) {
                        EXPECT_EQ(p.get_int("total_coins"), 25);
                        // Still the 4 stored at the start, so the unlock was not carried out as
                        // well as the coins.
                        EXPECT_EQ(p.get_int("levels_unlocked"), 4);
                        EXPECT_TRUE(reward.active_self());
                        EXPECT_TRUE(levels.active_self());
                    }},
        PaymentCase{"level unlock",
                    [](reward_video_interface& o) { o.IsUnlockLevels = true; },
                    [](AdsTest&, Prefs& p, const Object&, const Object& reward, const Object& levels) {
                        EXPECT_EQ(p.get_int("levels_unlocked"), 5);
                        EXPECT_TRUE(reward.active_self());
                        EXPECT_FALSE(levels.active_self());
                    }},
        PaymentCase{"weapon unlock",
                    [](reward_video_interface& o) {
                        o.IsUnlockCarsOrWeapons = true;
                        // The number is used twice: 3 becomes part of the key that marks the
                        // weapon as unlocked, and it is the value stored as the selected weapon.
                        o.num = 3;
                    },
                    [](AdsTest&, Prefs& p, const Object&, const Object& reward, const Object&) {
                        EXPECT_EQ(p.get_int("weapons_unlocked_3"), 1);
                        EXPECT_EQ(p.get_int("weapon_sel_1"), 3);
                        EXPECT_TRUE(reward.active_self());
                    }},
        PaymentCase{"double coins hides the offer",
                    [](reward_video_interface& o) {
                        o.is_double_coins = true;
                        // Also set so that the case proves the order: had the coin kind been
                        // looked at first, the total would exist and the reward panel would be
                        // shown.
                        o.is_any_panel_to_enable = true;
                    },
                    [](AdsTest&, Prefs& p, const Object& offer, const Object& reward, const Object&) {
                        EXPECT_FALSE(offer.active_self());
                        EXPECT_FALSE(reward.active_self());
                        EXPECT_FALSE(p.has_key("total_coins"));
                    }},
        PaymentCase{"ammunition pays nothing here",
                    [](reward_video_interface& o) { o.IsGetAmmoButton = true; },
                    [](AdsTest&, Prefs& p, const Object& offer, const Object& reward, const Object&) {
                        // The offer has to stay as it was in every respect checked here: still
                        // shown, no reward panel, no coins and no level unlocked.
                        EXPECT_TRUE(offer.active_self());
                        EXPECT_FALSE(reward.active_self());
                        EXPECT_FALSE(p.has_key("total_coins"));
                        EXPECT_EQ(p.get_int("levels_unlocked"), 4);
                    }}),
    CaseName{});

TEST_F(AdsTest, ARandomCoinOfferWithTheDefaultBoundsPaysZeroToNine) {
    reward_video_interface& offer = make_offer([](reward_video_interface& o) {
        o.is_any_panel_to_enable = true;
        o.random_coins_or_not = true;
    });
    std::set<int> amounts;
    // If the ten amounts are equally likely, one given amount is missing from 200 draws with a
    // chance of 0.9 to the power 200, below one in a billion, so looking for both ends is
    // dependable.
    for (int i = 0; i < 200; ++i) {
        const int before = prefs->get_int("total_coins");
        offer.VideoAdCompleted();
        // Payments add up in the store, so the amount of one payment is the difference between the
        // totals before and after it.
        amounts.insert(prefs->get_int("total_coins") - before);
    }
    // The set is sorted, so its first and last elements are the smallest and the largest amount
    // paid.
    EXPECT_EQ(*amounts.begin(), 0);
    EXPECT_EQ(*amounts.rbegin(), 9);
}

TEST_F(AdsTest, OfflineEveryOfferButAmmunitionHidesItselfAndAmmunitionHidesItsPanel) {
    // Has to come before the offers are made: no frame is run in this test, so the connection is
    // looked at while make_offer enables the offer.
    set_online(false);
    Object& ammo_panel = panel(*engine, "AmmoPanel", true);
    reward_video_interface& coins = make_offer([](reward_video_interface& o) { o.is_any_panel_to_enable = true; }, "Coins");
    reward_video_interface& doubling = make_offer([](reward_video_interface& o) { o.is_double_coins = true; }, "Double");
    reward_video_interface& ammo = make_offer([&](reward_video_interface& o) {
        o.IsGetAmmoButton = true;
        o.PanelToOffAfterAd_GetAmmo = &ammo_panel;
    }, "Ammo");
    EXPECT_FALSE(coins.object().active_self());
    EXPECT_FALSE(doubling.object().active_self());
    // The ammunition button itself stays active; what goes away offline is the panel it was given.
    EXPECT_TRUE(ammo.object().active_self());
    EXPECT_FALSE(ammo_panel.active_self());
}

TEST_F(AdsTest, OnlineOffersStayWhetherOrNotAVideoIsLoadedButAmmunitionNeedsOne) {
    // No placement has been filled either, so no rewarded video is available although the
    // connection is up.
    manager->IsAdmobAvailable = false;
    Object& ammo_panel = panel(*engine, "AmmoPanel", true);
    reward_video_interface& coins = make_offer([](reward_video_interface& o) { o.is_any_panel_to_enable = true; });
    make_offer([&](reward_video_interface& o) {
        o.IsGetAmmoButton = true;
        o.PanelToOffAfterAd_GetAmmo = &ammo_panel;
    }, "Ammo");
    engine->frame();
    EXPECT_TRUE(coins.object().active_self());
    EXPECT_FALSE(ammo_panel.active_self());
    // The setup never assigned this field; the offer found the ads object by itself.
    EXPECT_EQ(coins.Ads_Obj.get(), ads);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(AdsTest, TheRewardPanelStandsInForTheShowingMenuPanelAndGivesItBack) {
    int house_banners = 0;
    AdManager::On_Show_Custom_Banner.add(this, [&] { ++house_banners; });
    manager->IsAdmobAvailable = false;
    Object& main_menu = panel(*engine, "MainMenu", false);
    Object& levels = panel(*engine, "Levels", true);
    Object& weapons = panel(*engine, "Weapons", true);
    // Kept hidden until the menu panels are assigned, because enabling it is what makes the
    // component look for the panels that are showing.
    Object& reward = panel(*engine, "Reward", false);
    reward_coins& stand_in = reward.add_component<reward_coins>();
    stand_in.main_menu_panel = &main_menu;
    stand_in.level_selection_panel = &levels;
    // Two menu panels are showing at once here, so the test can tell which of them is remembered:
    // both are hidden, but only the later one, weapons, comes back.
    stand_in.character_Selection = &weapons;

    // A static flag, set as though a banner were up; showing the reward panel has to clear it.
    AdManager::IsBannerOnScreen = true;
    reward.set_active(true);
    EXPECT_FALSE(levels.active_self());
    EXPECT_FALSE(weapons.active_self());
    EXPECT_FALSE(AdManager::IsBannerOnScreen);

    stand_in.ok_pressed();
    EXPECT_FALSE(reward.active_self());
    EXPECT_TRUE(weapons.active_self()) << "the last showing panel comes back";
    EXPECT_FALSE(levels.active_self());
    EXPECT_EQ(house_banners, 0) << "no banner unless level selection is back";

    // The second round leaves level selection as the only menu panel showing, so it is the one
    // remembered, and its return is what asks for the banner.
    weapons.set_active(false);
    levels.set_active(true);
    reward.set_active(true);
    stand_in.ok_pressed();
    EXPECT_TRUE(levels.active_self());
    EXPECT_EQ(house_banners, 1);
}

}  // namespace
}  // namespace rl::test
