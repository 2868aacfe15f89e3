#pragma once
// The video-ad network's adapter on the ads object: initialises the network, keeps one ready
// flag per placement, asks for a new ad after every show, and pays the pending rewarded offer
// when a video is watched to the end.
#include <string>
#include <string_view>

#include "platform/engine/reflect.h"
#include "platform/services/ad_network.h"

namespace rl {

class AdNetwork;

class OrviaAds : public Component, public AdNetworkListener {
public:
    /// The network's test mode, taken from the debug-build flag at initialisation.
    bool TestingMode = false;
    /// The network's identifier of this game; empty takes the build configuration's.
    std::string GameId;
    std::string InterstitialString = "video";
    bool InterstitialBool = false;
    std::string RewardVideoString = "rewardedVideo";
    bool RewardVideoBool = false;

    void InitializeOrviaAds();
    bool IsPlacementReady(const std::string& placement) const;
    void LoadThisAd(std::string Placement);
    void LoadOrviaAds();

    void on_initialization_complete() override;
    void on_initialization_failed(std::string_view error, std::string_view message) override;
    void on_ad_loaded(std::string_view placement) override;
    void on_ad_failed_to_load(std::string_view placement, std::string_view error, std::string_view message) override;
    void on_show_start(std::string_view placement) override;
    void on_show_click(std::string_view placement) override;
    void on_show_complete(std::string_view placement, AdShowCompletion completion) override;
    void on_show_failure(std::string_view placement, std::string_view error, std::string_view message) override;

    void on_destroy() override;

    /// The game identifier in assets/config/video_ads.json ("game_id"), or "" with a log line.
    static std::string configured_game_id(const std::filesystem::path& asset_root);

    static void reflect(Reflect<OrviaAds>& r);

private:
    AdNetwork& network() const;
    void pay_pending_offer(std::string_view placement);
};

}  // namespace rl
