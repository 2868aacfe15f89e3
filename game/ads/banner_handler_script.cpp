/*
 * Applies a panel's banner choice when the panel is enabled and then polls from on_update to keep
 * the house banner in step. A panel that wants no banner blocks and closes the house one;
 * otherwise the request goes through the AdManager found by the "ads_obj" tag.
 */
#include "game/ads/banner_handler_script.h"

#include "game/ads/ad_manager.h"
#include "game/ads/custom_banner_timer.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace rl {
namespace {
constexpr int kFramesBetweenChecks = 40;
}

void BannerHandlerScript::reflect(Reflect<BannerHandlerScript>& r) {
    r.field("CanDoCHeck", &BannerHandlerScript::CanDoCHeck)
        .field("MyBannerOption", &BannerHandlerScript::MyBannerOption)
        .field("MyBannerTypeToShow", &BannerHandlerScript::MyBannerTypeToShow)
        .field("banner_script", &BannerHandlerScript::banner_script);
}

void BannerHandlerScript::switch_house_banner_off() {
    if (custom_banner_timer* banner = banner_script.get()) banner->close_btn_banner();
}

void BannerHandlerScript::refuse_unwanted_banner() {
    if (!wants_no_banner()) return;
    // Closing alone would not last: the next show event would bring the banner back if this flag
    // were still true.
    if (custom_banner_timer* banner = banner_script.get()) banner->CanShowCustomBanner = false;
    switch_house_banner_off();
}

void BannerHandlerScript::apply_banner_choice() {
    ads_obj = engine().find_with_tag("ads_obj");
    // Overwrites the scene's CanDoCHeck, so polling runs only for a type other than DefaultBanner.
    IsAdmob = CanDoCHeck = MyBannerTypeToShow != DefaultBanner;
    AdManager* manager = ads_obj ? ads_obj->get_component<AdManager>() : nullptr;
    if (ads_obj) AdManager::IsBannerOnScreen = false;
    if (wants_no_banner()) {
        refuse_unwanted_banner();
        CanDoCHeck = false;
        return;
    }
    if (manager == nullptr) return;
    switch (MyBannerTypeToShow) {
    case MainMenuBanner: manager->ShowBannerMainMenu(Default); break;
    case InGameBanner: manager->ShowBannerInGame(Default); break;
    default: manager->ShowBanner(MyBannerTypeToShow); break;
    }
}

void BannerHandlerScript::on_update() {
    if (!IsAdmob || !CanDoCHeck) return;
    // The count starts at 40, so the first check falls on the 40th polled update. A check resets
    // it to 40 and the decrement below leaves 39, so later checks come 39 updates apart.
    if (count <= 1) {
        if (custom_banner_timer* banner = banner_script.get()) {
            if (AdManager::IsBannerOnScreen) switch_house_banner_off();
            else banner->on_btn_banner();
        }
        count = kFramesBetweenChecks;
    }
    --count;
}

void BannerHandlerScript::on_disable() {
    if (ads_obj) AdManager::IsBannerOnScreen = false;
}

}  // namespace rl
