// The video-ad adapter: initialisation, the ready flags, reloading after every show, and
// paying the pending offer once per video watched to the end.
#include "platform/engine/log.h"
#include "platform/services/test_mode_ad_network.h"
#include "tests/game/ads/ads_test.h"

namespace rl::test {
namespace {

TEST_F(AdsTest, InitialisesWithTheConfiguredGameIdAndTheDebugFlagThenLoadsBothPlacements) {
    engine->application().set_debug_build(true);
    // Sent by name, so the method has to stay registered under exactly this text; a direct call
    // would not notice if the registration were lost.
    ads->send_message("InitializeOrviaAds");
    ASSERT_EQ(network.initialized.size(), 1u);
    EXPECT_EQ(network.initialized[0].game_id, "5108623");
    EXPECT_TRUE(network.initialized[0].test_mode);
    EXPECT_TRUE(orvia->TestingMode);
    EXPECT_TRUE(network.loads.empty()) << "loads wait for the network's answer";

    orvia->on_initialization_complete();
    EXPECT_EQ(network.loads, (std::vector<std::string>{"video", "rewardedVideo"}));
    // The scripted network empties its list before it answers, so a load requested from inside an
    // answer would stay in the list instead of being answered too.
    network.fill_loads();
    EXPECT_TRUE(orvia->InterstitialBool);
    EXPECT_TRUE(orvia->RewardVideoBool);
}

TEST_F(AdsTest, AGameIdSetOnTheAdsObjectWinsAndAReleaseBuildIsNotInTestMode) {
    // The id has to be in place before InitializeAds, because the network receives it in that
    // call.
    orvia->GameId = "777";
    manager->InitializeAds();
    ASSERT_EQ(network.initialized.size(), 1u);
    EXPECT_EQ(network.initialized[0].game_id, "777");
    EXPECT_FALSE(network.initialized[0].test_mode);
}

TEST_F(AdsTest, AMissingConfigurationNamesTheFileAndStartsWithoutAnId) {
    LogCapture log;
    EXPECT_EQ(OrviaAds::configured_game_id("/nonexistent/assets"), "");
    EXPECT_TRUE(log.contains("/nonexistent/assets/config/video_ads.json"));
}

// The answers go straight to the adapter here, not through the network, so the list of loads stays
// empty until LoadOrviaAds asks for something.
TEST_F(AdsTest, LoadAnswersSetAndClearOnlyTheirOwnFlag) {
    load_both();
    orvia->on_ad_failed_to_load("video", "NO_FILL", "none");
    EXPECT_FALSE(orvia->InterstitialBool);
    EXPECT_TRUE(orvia->RewardVideoBool);
    // A placement the adapter does not know must change neither flag, whether it loads or fails.
    orvia->on_ad_loaded("banner");
    orvia->on_ad_failed_to_load("banner", "NO_FILL", "none");
    EXPECT_TRUE(orvia->RewardVideoBool);
    EXPECT_FALSE(orvia->IsPlacementReady("banner"));
    EXPECT_TRUE(network.loads.empty()) << "a failed load is not retried by itself";

    orvia->LoadOrviaAds();
    EXPECT_EQ(network.loads, std::vector<std::string>{"video"}) << "only what is not loaded";
}

TEST_F(AdsTest, AVideoWatchedToTheEndPaysThePendingOfferOnceAndReloadsTwice) {
    load_both();
    Object& offer = make_offer();
    manager->ShowRewardVideoAd_NotEnoughCoins();
    // Recorded by hand in place of a press on the offer. The show has to come before finish_show,
    // which reads the last entry of the list of shows and needs one to be there.
    manager->DoubleCoinsButtonObj = &offer;

    LogCapture log;
    network.finish_show(AdShowCompletion::completed);
    EXPECT_EQ(times_paid(), 1);
    EXPECT_FALSE(manager->DoubleCoinsButtonObj);
    // One request follows the end of the show and the other goes with the payment: a skipped
    // video, or one whose offer is gone, asks only once.
    EXPECT_EQ(network.loads, (std::vector<std::string>{"rewardedVideo", "rewardedVideo"}));
    EXPECT_TRUE(log.contains("OnOrviaAdsShowComplete: [completed]: rewardedVideo"));

    network.finish_show(AdShowCompletion::completed);
    EXPECT_EQ(times_paid(), 1) << "a second completion finds no pending offer";
}

TEST_F(AdsTest, ASkippedVideoPaysNothingButIsLoadedAgainAndTheOfferStaysPending) {
    load_both();
    Object& offer = make_offer();
    manager->ShowRewardVideoAd_Victory();
    manager->DoubleCoinsButtonObj = &offer;
    network.finish_show(AdShowCompletion::skipped);
    // times_paid divides the stored coins by the 10 that the offer pays, so no coins give 0 and 10
    // coins give 1.
    EXPECT_EQ(times_paid(), 0);
    EXPECT_EQ(network.loads, std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(manager->DoubleCoinsButtonObj);

    // Any completed video pays the offer still pending, an interstitial too.
    manager->ShowInterstitial(PauseInterstitial, false);
    network.finish_show(AdShowCompletion::completed);
    EXPECT_EQ(times_paid(), 1);
}

TEST_F(AdsTest, FailuresAreOnlyLoggedAndPayNothing) {
    load_both();
    Object& offer = make_offer();
    // An offer is left pending on purpose, so that a payment made by one of the callbacks below
    // would show up in the coins.
    manager->DoubleCoinsButtonObj = &offer;
    LogCapture log;
    orvia->on_show_failure("rewardedVideo", "INTERNAL_ERROR", "player crashed");
    orvia->on_initialization_failed("INVALID_ARGUMENT", "bad id");
    orvia->on_show_start("video");
    orvia->on_show_click("video");
    EXPECT_TRUE(log.contains("OnOrviaAdsShowFailure: [INTERNAL_ERROR]: player crashed"));
    EXPECT_TRUE(log.contains("Init Failed: [INVALID_ARGUMENT]: bad id"));
    EXPECT_TRUE(log.contains("OnOrviaAdsShowStart: video"));
    EXPECT_TRUE(log.contains("OnOrviaAdsShowClick: video"));
    EXPECT_EQ(times_paid(), 0);
    EXPECT_TRUE(network.loads.empty());
}

TEST_F(AdsTest, AnOfferDestroyedBeforeTheVideoEndsIsNotPaid) {
    load_both();
    Object& offer = make_offer();
    manager->ShowRewardVideoAd_NotEnoughCoins();
    manager->DoubleCoinsButtonObj = &offer;
    engine->destroy(offer);
    // The frame lets the destruction take effect before the video ends, so the manager's reference
    // no longer leads to an offer.
    engine->frame();
    network.finish_show(AdShowCompletion::completed);
    // The single request shows that the paying step, which brings a second one, was not taken.
    EXPECT_EQ(network.loads, std::vector<std::string>{"rewardedVideo"});
}

TEST_F(AdsTest, TheAdapterGoingAwayIsForgottenByTheNetwork) {
    manager->InitializeAds();
    engine->destroy(*orvia);
    engine->frame();
    // InitializeAds gave the network this listener, and the scripted network clears it only in
    // forget and only for the same listener, so null means the adapter signed itself off.
    EXPECT_EQ(network.listener, nullptr);
}

TEST_F(AdsTest, WithTheTestNetworkARewardedVideoPlaysForItsLengthPaysOnceAndIsLoadedAgain) {
    TestModeAdNetwork& test_network = engine->system<TestModeAdNetwork>();
    test_network.configure({.fill_seconds = 0.5, .ad_seconds = 3.0});
    // Replaces the fixture's scripted network, and has to happen before InitializeAds so that the
    // requests go to the timed one.
    engine->provide<AdNetwork>(test_network);
    engine->application().set_debug_build(true);
    manager->InitializeAds();
    engine->run_frames(75);  // the answer to initialise, then both fills
    ASSERT_TRUE(manager->IsRewardedVideiLoaded_NotEnoughCoins());
    EXPECT_TRUE(test_network.test_mode());

    Object& offer = make_offer();
    manager->ShowRewardVideoAd_NotEnoughCoins();
    manager->DoubleCoinsButtonObj = &offer;
    // At 60 frames a second, 170 frames are about 2.8 s of the 3 s video; the 20 after them bring
    // it to about 3.2 s, past its end.
    engine->run_frames(170);
    EXPECT_EQ(times_paid(), 0) << "still on screen";
    engine->run_frames(20);
    EXPECT_EQ(times_paid(), 1);
    // One second is enough for the reload, which takes 0.5 s to fill, and would also reveal a late
    // second payment.
    engine->run_frames(60);
    EXPECT_TRUE(orvia->RewardVideoBool);
    EXPECT_EQ(times_paid(), 1);
    EXPECT_EQ(impressions->kinds, std::vector<std::string>{"reward"});
}

}  // namespace
}  // namespace rl::test
