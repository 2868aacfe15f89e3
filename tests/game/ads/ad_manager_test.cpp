// Mediation: the priority walk of each interstitial placement, the release and network gates,
// banners and the availability of rewarded videos.
#include "game/promo/read_date.h"
#include "tests/game/ads/ads_test.h"
#include "tests/support/case_name.h"

namespace rl::test {
namespace {

// Sets the connection, the release flag and the loaded videos by hand, asks the manager for an ad,
// then compares what reached the network, the impression log and the house ad callbacks. Tables
// cover single requests for interstitials and rewarded offers. The separate tests cover sequences,
// where an earlier show or request changes what the next one finds.
struct PlacementCase {
    const char* name;
    INTERSTITIALTYPE type;
    // Only requests with this set are held back before release; the pause and level end rows
    // without it show an ad with released false.
    bool date_checked;
    bool released;
    bool online;
    bool network_loaded;
    // what happens
    bool network_shown;
    bool house_shown;
    // Load requests the manager makes during the show, not the one that made the video ready.
    int loads;
};

class Placement : public AdsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, WalksItsPriorityListOrIsDropped) {
    const PlacementCase& c = GetParam();
    // This flag is static and not part of the manager, so each case sets it before asking.
    read_date::dev_release = c.released;
    set_online(c.online);
    // Reports the load straight to the adapter, so the video is ready without adding an entry to
    // network.loads.
    if (c.network_loaded) orvia->on_ad_loaded("video");

    manager->ShowInterstitial(c.type, c.date_checked);

    EXPECT_EQ(network.shows, c.network_shown ? std::vector<std::string>{"video"} : std::vector<std::string>{});
    EXPECT_EQ(impressions->kinds, c.network_shown ? std::vector<std::string>{"orvia"} : std::vector<std::string>{});
    EXPECT_EQ(house_interstitials, c.house_shown ? 1 : 0);
    EXPECT_EQ(network.loads, std::vector<std::string>(static_cast<std::size_t>(c.loads), "video"));
    // A request dropped by a gate, such as level end offline, must leave the loaded video ready
    // for later.
    EXPECT_EQ(orvia->InterstitialBool, c.network_loaded && !c.network_shown) << "a show clears the ready flag at once";
    ASSERT_EQ(manager->requests().size(), 1u) << "every request is recorded, shown or not";
}

// With nothing loaded, a placement that passes its gates shows the house interstitial and asks for
// one load. The simple placement goes to the house interstitial even when a video is loaded and
// asks for no load. Being offline drops every placement here, loaded or not.
INSTANTIATE_TEST_SUITE_P(
    Requests, Placement,
    ::testing::Values(
        PlacementCase{"settings before release", SettingsInterstitial, true, false, true, true, false, false, 0},
        PlacementCase{"exit before release", ExitInterstitial, true, false, true, false, false, false, 0},
        PlacementCase{"settings after release, nothing loaded", SettingsInterstitial, true, true, true, false, false, true, 1},
        PlacementCase{"exit after release, loaded", ExitInterstitial, true, true, true, true, true, false, 0},
        PlacementCase{"pause before release, nothing loaded", PauseInterstitial, false, false, true, false, false, true, 1},
        PlacementCase{"pause, loaded", PauseInterstitial, false, false, true, true, true, false, 0},
        PlacementCase{"level start, loaded", LevelStartInterstitial, false, true, true, true, true, false, 0},
        PlacementCase{"level end, nothing loaded", LevelEndInterstitial, false, false, true, false, false, true, 1},
        PlacementCase{"level end offline", LevelEndInterstitial, false, true, false, true, false, false, 0},
        PlacementCase{"settings offline", SettingsInterstitial, true, true, false, false, false, false, 0},
        PlacementCase{"simple, loaded", SimpleInterstitial, false, true, true, true, false, true, 0},
        PlacementCase{"simple offline", SimpleInterstitial, false, true, false, false, false, false, 0}),
    CaseName{});

TEST_F(AdsTest, RequestsBeforeTheNextLoadFallThroughToTheHouseInterstitialAndAskAgain) {
    manager->ShowInterstitial(PauseInterstitial, false);
    manager->ShowInterstitial(PauseInterstitial, false);
    EXPECT_EQ(house_interstitials, 2);
    EXPECT_EQ(network.loads, (std::vector<std::string>{"video", "video"}));

    // Two loads were asked for, but they make only one video ready. The first level end request
    // uses it up and the second falls through, bringing the house count from 2 to 3.
    network.fill_loads();
    manager->ShowInterstitial(LevelEndInterstitial, false);
    manager->ShowInterstitial(LevelEndInterstitial, false);
    EXPECT_EQ(network.shows, std::vector<std::string>{"video"});
    EXPECT_EQ(impressions->kinds, std::vector<std::string>{"orvia"});
    EXPECT_EQ(house_interstitials, 3);
}

TEST_F(AdsTest, HouseInterstitialReachesOnlyTheViewsSubscribedNow) {
    // Subscriptions are keyed by an address. Removing the fixture's own key silences its counter,
    // which is added again below under the same key.
    AdManager::On_Show_Custom_Interstitial.remove(this);
    manager->ShowInterstitial(PauseInterstitial, false);  // no view: nothing shown, nothing breaks
    EXPECT_EQ(house_interstitials, 0);

    // Serves both as the counter and, through its address, as the subscription key.
    int second_view = 0;
    AdManager::On_Show_Custom_Interstitial.add(this, [this] { ++house_interstitials; });
    AdManager::On_Show_Custom_Interstitial.add(&second_view, [&] {
        ++second_view;
        AdManager::On_Show_Custom_Interstitial.remove(&second_view);  // leaving while it is raised
    });
    // The first raise reaches both views and the second only the one that stayed, hence counts of
    // 2 and 1. Removing a view in mid-raise must not disturb the other.
    AdManager::show_custom_inst();
    AdManager::show_custom_inst();
    EXPECT_EQ(house_interstitials, 2);
    EXPECT_EQ(second_view, 1);
}

TEST_F(AdsTest, WithoutTheAdapterTheHouseInterstitialStandsIn) {
    engine->destroy(*orvia);
    engine->frame();
    // Nothing was loaded here either, but without the adapter no load is asked for, unlike in the
    // table rows with nothing loaded.
    manager->ShowInterstitial(LevelStartInterstitial, false);
    EXPECT_EQ(house_interstitials, 1);
    EXPECT_TRUE(network.loads.empty());
}

TEST_F(AdsTest, LevelEndWalkWithoutGatesShowsEvenOffline) {
    set_online(false);
    // Calls the walk directly, past the connection check that drops an offline level end request
    // in ShowInterstitial. With nothing loaded it shows the house interstitial and asks for a
    // load.
    manager->SHOW_Init();
    EXPECT_EQ(house_interstitials, 1);
    EXPECT_EQ(network.loads, std::vector<std::string>{"video"});
}

TEST_F(AdsTest, BannersGoToTheHouseBannerOnlyWithoutTheSecondNetwork) {
    int house_banners = 0;
    AdManager::On_Show_Custom_Banner.add(this, [&] { ++house_banners; });

    // Set by hand so that a request which clears it can be told from one that does nothing.
    AdManager::IsBannerOnScreen = true;
    set_online(false);
    manager->ShowBanner(LevelSelectionBanner);
    EXPECT_TRUE(AdManager::IsBannerOnScreen) << "an offline request changes nothing";

    set_online(true);
    manager->ShowBannerMainMenu(TopFull);
    // An online request clears the flag even though no house banner is raised.
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
    EXPECT_EQ(house_banners, 0) << "left to the second network";

    // With the second network off, both kinds of banner call raise the house banner, once each.
    manager->IsAdmobAvailable = false;
    manager->ShowBannerInGame(BottomLeft);
    manager->ShowBanner(InGameBanner);
    EXPECT_EQ(house_banners, 2);

    AdManager::IsBannerOnScreen = true;
    manager->HideBanner();
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
}

struct RewardCase {
    const char* name;
    bool online;
    bool loaded;
    // Whether the second network is available; it can stand in for the victory offer only.
    bool admob;
    bool victory_available;
    bool not_enough_coins_available;
};

class RewardedAvailability : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedAvailability, AnswersFromTheLoadedVideoTheSecondNetworkAndTheConnection) {
    const RewardCase& c = GetParam();
    set_online(c.online);
    manager->IsAdmobAvailable = c.admob;
    if (c.loaded) orvia->on_ad_loaded("rewardedVideo");
    orvia->on_ad_loaded("video");  // an interstitial never counts
    EXPECT_EQ(manager->IsRewardedVideiLoaded_Victory(), c.victory_available);
    EXPECT_EQ(manager->IsRewardedVideiLoaded_NotEnoughCoins(), c.not_enough_coins_available);
}

// The third row separates the two offers: with only the second network, victory is available and
// not enough coins is not. The last row shows that being offline overrules both a loaded video and
// the second network.
INSTANTIATE_TEST_SUITE_P(Offers, RewardedAvailability,
                         ::testing::Values(RewardCase{"loaded", true, true, false, true, true},
                                           RewardCase{"nothing loaded", true, false, false, false, false},
                                           RewardCase{"second network, nothing loaded", true, false, true, true, false},
                                           RewardCase{"offline, loaded", false, true, true, false, false}),
                         CaseName{});

TEST_F(AdsTest, RewardedShowPlaysTheLoadedVideoOnceAndCountsIt) {
    load_both();
    // Both offers share one loaded video. This call uses it up, so the victory call after it adds
    // neither a show nor an impression, and the interstitial stays ready.
    manager->ShowRewardVideoAd_NotEnoughCoins();
    manager->ShowRewardVideoAd_Victory();
    EXPECT_EQ(network.shows, std::vector<std::string>{"rewardedVideo"});
    EXPECT_FALSE(orvia->RewardVideoBool);
    EXPECT_TRUE(orvia->InterstitialBool);
    EXPECT_EQ(impressions->kinds, std::vector<std::string>{"reward"});
}

TEST_F(AdsTest, RewardedShowWithNothingLoadedDropsThePendingOfferUnlessTheSecondNetworkMayServeVictory) {
    Object& offer = make_offer();
    manager->DoubleCoinsButtonObj = &offer;
    manager->ShowRewardVideoAd_Victory();
    EXPECT_TRUE(manager->DoubleCoinsButtonObj) << "the second network may still serve the victory offer";

    // The second network is still available here, but it does not serve this offer, so the pending
    // button is let go.
    manager->ShowRewardVideoAd_NotEnoughCoins();
    EXPECT_FALSE(manager->DoubleCoinsButtonObj);

    manager->IsAdmobAvailable = false;
    // The call before cleared the pointer, so it is set again to show that the victory offer is
    // also dropped once the second network is off.
    manager->DoubleCoinsButtonObj = &offer;
    manager->ShowRewardVideoAd_Victory();
    EXPECT_FALSE(manager->DoubleCoinsButtonObj);
    EXPECT_TRUE(network.shows.empty());
}

}  // namespace
}  // namespace rl::test
