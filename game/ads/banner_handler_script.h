#pragma once
// BannerHandlerScript: sits on a panel and decides, whenever the panel is enabled, whether a
// banner belongs on it; while the panel shows, it keeps re-showing the house banner as long as
// no network banner is on screen.
#include "game/ads/ad_types.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflect.h"

namespace rl {

class custom_banner_timer;

enum class BANNEROPTION : int { NoBanner = 0, ShowBanner = 1, HideBanner = 2 };

class BannerHandlerScript : public Component {
public:
    bool CanDoCHeck = true;
    BANNEROPTION MyBannerOption = BANNEROPTION::NoBanner;
    BANNERTYPE MyBannerTypeToShow = DefaultBanner;
    Ref<custom_banner_timer> banner_script;

    void on_create() override { refuse_unwanted_banner(); }
    void on_start() override { refuse_unwanted_banner(); }
    void on_enable() override { apply_banner_choice(); }
    void on_update() override;
    void on_disable() override;

    /// What the panel does when it is enabled; also run to give a panel its banner back after a
    /// house interstitial closed over it.
    void apply_banner_choice();

    static void reflect(Reflect<BannerHandlerScript>& r);

private:
    bool wants_no_banner() const { return MyBannerOption != BANNEROPTION::ShowBanner; }
    void refuse_unwanted_banner();
    void switch_house_banner_off();

    int count = 40;  ///< frames to the next re-show check; kept when the panel is shown again
    bool IsAdmob = false;
    Ref<Object> ads_obj;
};

}  // namespace rl
