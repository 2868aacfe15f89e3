#pragma once
// The one entry point for interstitials, banners and rewarded videos. Each interstitial
// placement walks its priority list: a loaded network interstitial, else the house one.
#include <string>
#include <vector>

#include "game/ads/ad_event.h"
#include "game/ads/ad_types.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class Object;
class OrviaAds;

class AdManager : public Component {
public:
    using Show_Custom_Interstitial = AdEvent;
    using Show_Custom_Banner = AdEvent;
    using Hide_Custom_Banner = AdEvent;

    /// A network banner is on screen (nothing in this game shows one).
    static inline bool IsBannerOnScreen = false;
    static inline Show_Custom_Interstitial On_Show_Custom_Interstitial;
    static inline Show_Custom_Banner On_Show_Custom_Banner;
    static inline Hide_Custom_Banner On_Hide_Custom_Banner;

    /// A second, banner-capable network is present: banners are left to it.
    bool IsAdmobAvailable = true;
    /// The offer that asked for the current rewarded video, paid when it completes.
    Ref<Object> DoubleCoinsButtonObj;

    /// One interstitial request as it was asked, whatever came of it (for the automation).
    struct Request {
        INTERSTITIALTYPE type;
        bool with_date_check;
    };

    AdManager();

    void InitializeAds();
    void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker);
    static void show_custom_inst();
    void ShowBanner(BANNERTYPE Pr_BannerType);
    void ShowBannerMainMenu(BANNERPOSITION MyBannerPos);
    void ShowBannerInGame(BANNERPOSITION MyBannerPos);
    void HideBanner();
    bool IsRewardedVideiLoaded_Victory();
    void ShowRewardVideoAd_Victory();
    bool IsRewardedVideiLoaded_NotEnoughCoins();
    void ShowRewardVideoAd_NotEnoughCoins();
    void SHOW_Init();
    void SHOW_Banner_Test();

    const std::vector<Request>& requests() const { return requests_; }

    static void reflect(Reflect<AdManager>& r);

private:
    void ShowInterstitial_MainMenu() { walk(MainMenuInitPriority); }
    void ShowInterstitial_LevelLOad() { walk(LevelLoadInitPriority); }
    void ShowInterstitial_LevelEnd() { walk(LevelEndInitPriority); }
    void ShowInterstitial_Pause() { walk(PauseInitPriority); }
    void walk(const std::vector<std::string>& priority);
    bool show_network_interstitial();
    bool show_rewarded_video();
    bool online() const;
    OrviaAds* orvia() const;
    void count_impression(const char* kind) const;

    std::vector<std::string> MainMenuInitPriority;
    std::vector<std::string> LevelLoadInitPriority;
    std::vector<std::string> LevelEndInitPriority;
    std::vector<std::string> PauseInitPriority;
    std::vector<Request> requests_;
};

}  // namespace rl
