/*
 * Connects the video-ad network to the game by acting as its listener. Initialisation leads to a
 * load for both placements, load results set or clear the ready flags that AdManager reads before
 * a show, and the end of a show requests the next ad. A completed video also pays the offer
 * AdManager holds as pending, so both components must share one object.
 */
#include "game/ads/orvia_ads.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/reward_video_interface.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_document.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace rl {
namespace {
// The switch has no default, so a compiler can warn when a new completion value is left out;
// unknown and out-of-range values reach the final return.
const char* completion_name(AdShowCompletion completion) {
    switch (completion) {
    case AdShowCompletion::completed: return "completed";
    case AdShowCompletion::skipped: return "skipped";
    case AdShowCompletion::unknown: break;
    }
    return "unknown";
}
}  // namespace

void OrviaAds::reflect(Reflect<OrviaAds>& r) {
    r.field("TestingMode", &OrviaAds::TestingMode)
        .field("GameId", &OrviaAds::GameId)
        .field("InterstitialString", &OrviaAds::InterstitialString)
        .field("InterstitialBool", &OrviaAds::InterstitialBool)
        .field("RewardVideoString", &OrviaAds::RewardVideoString)
        .field("RewardVideoBool", &OrviaAds::RewardVideoBool)
        .method("InitializeOrviaAds", &OrviaAds::InitializeOrviaAds)
        .method("LoadThisAd", &OrviaAds::LoadThisAd)
        .method("LoadOrviaAds", &OrviaAds::LoadOrviaAds);
}

// A file that cannot be loaded and a file without the "game_id" key both give an empty string,
// each with its own warning.
std::string OrviaAds::configured_game_id(const std::filesystem::path& asset_root) {
    const std::filesystem::path file = asset_root / "config" / "video_ads.json";
    std::string error;
    const auto document = JsonDocument::load(file, error);
    if (document && document->root().has("game_id")) return document->root()["game_id"].as_string();
    log::warning(document ? file.string() + " has no \"game_id\"; the video-ad network starts without one"
                          : error + "; the video-ad network starts without a game identifier");
    return "";
}

AdNetwork& OrviaAds::network() const { return engine().service<AdNetwork>(); }

void OrviaAds::InitializeOrviaAds() {
    TestingMode = engine().application().is_debug_build();
    // An identifier already set, in the scene or by an earlier call, wins over the configuration
    // file.
    if (GameId.empty()) GameId = configured_game_id(engine().settings().asset_root);
    network().initialize(GameId, TestingMode, *this);
}

// The flags mirror the last callback or show, so no network call is made here. A name matching
// neither placement is never ready.
bool OrviaAds::IsPlacementReady(const std::string& placement) const {
    if (placement == InterstitialString) return InterstitialBool;
    if (placement == RewardVideoString) return RewardVideoBool;
    return false;
}

void OrviaAds::LoadThisAd(std::string Placement) { network().load(Placement, *this); }

// Skips placements that already hold a ready ad, whereas on_initialization_complete requests both
// regardless.
void OrviaAds::LoadOrviaAds() {
    if (!InterstitialBool) network().load(InterstitialString, *this);
    if (!RewardVideoBool) network().load(RewardVideoString, *this);
}

void OrviaAds::on_initialization_complete() {
    network().load(InterstitialString, *this);
    network().load(RewardVideoString, *this);
}

void OrviaAds::on_initialization_failed(std::string_view error, std::string_view message) {
    log::warning("Init Failed: [" + std::string(error) + "]: " + std::string(message));
}

void OrviaAds::on_ad_loaded(std::string_view placement) {
    if (placement == InterstitialString) {
        InterstitialBool = true;
    } else if (placement == RewardVideoString) {
        RewardVideoBool = true;
    }
}

// Two separate tests, so a failure for an unknown placement changes neither flag.
void OrviaAds::on_ad_failed_to_load(std::string_view placement, std::string_view, std::string_view) {
    if (placement == InterstitialString) InterstitialBool = false;
    if (placement == RewardVideoString) RewardVideoBool = false;
}

void OrviaAds::on_show_start(std::string_view placement) {
    log::info("OnOrviaAdsShowStart: " + std::string(placement));
}

void OrviaAds::on_show_click(std::string_view placement) {
    log::info("OnOrviaAdsShowClick: " + std::string(placement));
}

void OrviaAds::on_show_failure(std::string_view, std::string_view error, std::string_view message) {
    log::warning("OnOrviaAdsShowFailure: [" + std::string(error) + "]: " + std::string(message));
}

// Any completed video pays the pending offer, whichever placement it came from.
void OrviaAds::on_show_complete(std::string_view placement, AdShowCompletion completion) {
    // Requested for skipped and unknown endings too, since the show used up the loaded ad; only a
    // completed one goes on to payment.
    network().load(placement, *this);
    if (completion == AdShowCompletion::completed) pay_pending_offer(placement);
    log::info(std::string("OnOrviaAdsShowComplete: [") + completion_name(completion) + "]: " + std::string(placement));
}

// Does nothing when no offer is pending, as after an ordinary interstitial with no rewarded
// request outstanding.
void OrviaAds::pay_pending_offer(std::string_view placement) {
    AdManager* manager = get_component<AdManager>();
    if (manager == nullptr) return;
    Object* offer = manager->DoubleCoinsButtonObj.get();
    if (offer == nullptr) return;
    // Called directly: the offer hid itself when pressed, and a hidden object takes no messages.
    if (reward_video_interface* paid = offer->get_component<reward_video_interface>()) paid->VideoAdCompleted();
    network().load(placement, *this);
    // Dropped once paid, so that a later completed video does not pay the same offer again.
    manager->DoubleCoinsButtonObj = nullptr;
}

// The network was given this object as its listener, so it must let go before the object
// disappears.
void OrviaAds::on_destroy() { network().forget(*this); }

}  // namespace rl
