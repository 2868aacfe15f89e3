/*
 * Chooses which ad answers a request and hands it to the video-ad network or to the house ads
 * through static events. An interstitial request passes the connection and date checks, then walks
 * its placement's priority list. Network interstitials and rewarded videos both rely on the ready
 * flags of OrviaAds, which must sit on the same object. A flag is cleared just before its ad is
 * shown and set again when the adapter hears that a new one has loaded; InitializeAds starts that
 * cycle.
 */
#include "game/ads/ad_manager.h"

#include "game/ads/orvia_ads.h"
#include "game/promo/read_date.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/services/ad_network.h"

namespace rl {

AdManager::AdManager()
    : MainMenuInitPriority{"Orvia", "Server"},
      LevelLoadInitPriority{"Orvia", "Server"},
      LevelEndInitPriority{"Orvia", "Server"},
      PauseInitPriority{"Orvia", "Server"} {}

void AdManager::reflect(Reflect<AdManager>& r) {
    r.field("IsAdmobAvailable", &AdManager::IsAdmobAvailable)
        .field("DoubleCoinsButtonObj", &AdManager::DoubleCoinsButtonObj)
        .method("InitializeAds", &AdManager::InitializeAds)
        .method("ShowBanner", &AdManager::ShowBanner)
        .method("ShowBannerMainMenu", &AdManager::ShowBannerMainMenu)
        .method("ShowBannerInGame", &AdManager::ShowBannerInGame)
        .method("HideBanner", &AdManager::HideBanner)
        .method("ShowRewardVideoAd_Victory", &AdManager::ShowRewardVideoAd_Victory)
        .method("ShowRewardVideoAd_NotEnoughCoins", &AdManager::ShowRewardVideoAd_NotEnoughCoins)
        .method("SHOW_Init", &AdManager::SHOW_Init)
        .method("SHOW_Banner_Test", &AdManager::SHOW_Banner_Test);
}

bool AdManager::online() const { return engine().application().internet_reachable(); }

OrviaAds* AdManager::orvia() const { return get_component<OrviaAds>(); }

// The impression counter sits beside this component on the ads object, when it is there.
void AdManager::count_impression(const char* kind) const { object().send_message("Push_Ad_Data", Value(std::string(kind))); }

void AdManager::InitializeAds() {
    if (OrviaAds* network = orvia()) network->InitializeOrviaAds();
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) {
    // Recorded ahead of the checks, so requests() also lists requests that showed nothing.
    requests_.push_back({Pr_InitType, DateChecker});
    if (!online()) return;
    // A date-checked request needs read_date::dev_release to be true; one made without the check
    // ignores that flag.
    if (DateChecker && !read_date::dev_release) return;
    switch (Pr_InitType) {
    case SettingsInterstitial:
    case ExitInterstitial: ShowInterstitial_MainMenu(); break;
    case LevelStartInterstitial: ShowInterstitial_LevelLOad(); break;
    case PauseInterstitial: ShowInterstitial_Pause(); break;
    case LevelEndInterstitial: ShowInterstitial_LevelEnd(); break;
    // SimpleInterstitial (5) has no case of its own, so it lands here and raises the house event
    // without trying the network.
    default: show_custom_inst(); break;
    }
}

void AdManager::show_custom_inst() {
    if (On_Show_Custom_Interstitial.has_subscribers()) On_Show_Custom_Interstitial.raise();
}

// Stops at the first source that takes the request. With {"Orvia", "Server"} a ready network ad
// ends the walk at the first entry; otherwise "Server", being a name other than "Orvia", raises
// the house event.
void AdManager::walk(const std::vector<std::string>& priority) {
    for (const std::string& source : priority) {
        if (source != "Orvia") {
            show_custom_inst();
            return;
        }
        if (show_network_interstitial()) return;
    }
}

// Shows a loaded network interstitial; otherwise asks for the next one to be loaded.
bool AdManager::show_network_interstitial() {
    OrviaAds* network = orvia();
    if (network == nullptr) return false;
    AdNetwork& sdk = engine().service<AdNetwork>();
    if (!network->IsPlacementReady(network->InterstitialString)) {
        // The result arrives later through the adapter's callbacks, so this request still returns
        // false and the walk moves on; the loaded ad serves a later request.
        sdk.load(network->InterstitialString, *network);
        return false;
    }
    // Cleared before the show so that the same loaded ad is not offered twice; on_ad_loaded sets
    // it again.
    network->InterstitialBool = false;
    sdk.show(network->InterstitialString, *network);
    count_impression("orvia");
    return true;
}

// The banner type is ignored, so the wrappers below all behave alike. Offline, the on-screen flag
// keeps its value; with IsAdmobAvailable set, the flag is cleared but no house banner is raised.
void AdManager::ShowBanner(BANNERTYPE) {
    if (!online()) return;
    IsBannerOnScreen = false;
    if (IsAdmobAvailable) return;
    if (On_Show_Custom_Banner.has_subscribers()) On_Show_Custom_Banner.raise();
}

void AdManager::ShowBannerMainMenu(BANNERPOSITION) { ShowBanner(DefaultBanner); }
void AdManager::ShowBannerInGame(BANNERPOSITION) { ShowBanner(DefaultBanner); }
void AdManager::SHOW_Banner_Test() { ShowBanner(DefaultBanner); }
void AdManager::HideBanner() { IsBannerOnScreen = false; }

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() {
    if (!online()) return false;
    const OrviaAds* network = orvia();
    return network != nullptr && network->IsPlacementReady(network->RewardVideoString);
}

// Unlike the not-enough-coins check, this one also answers true when IsAdmobAvailable is set, even
// if no rewarded video is loaded.
bool AdManager::IsRewardedVideiLoaded_Victory() {
    if (!online()) return false;
    const OrviaAds* network = orvia();
    return (network != nullptr && network->IsPlacementReady(network->RewardVideoString)) || IsAdmobAvailable;
}

// Returns true once the show has been requested, not when the video has been watched; payment
// comes later, from the adapter's completion callback.
bool AdManager::show_rewarded_video() {
    OrviaAds* network = orvia();
    if (network == nullptr || !network->IsPlacementReady(network->RewardVideoString)) return false;
    network->RewardVideoBool = false;
    engine().service<AdNetwork>().show(network->RewardVideoString, *network);
    count_impression("reward");
    return true;
}

void AdManager::ShowRewardVideoAd_Victory() {
    if (!show_rewarded_video() && !IsAdmobAvailable) DoubleCoinsButtonObj = nullptr;
}

void AdManager::ShowRewardVideoAd_NotEnoughCoins() {
    if (!show_rewarded_video()) DoubleCoinsButtonObj = nullptr;
}

// Enters the level-end walk directly, so the request is not recorded and the connection and date
// checks do not apply.
void AdManager::SHOW_Init() { ShowInterstitial_LevelEnd(); }

}  // namespace rl
