/*
 * Registers the ad components with the engine and resets the static state of AdManager, which
 * would otherwise outlive a run.
 */
#include "game/ads/ads_registration.h"

#include "game/ads/ad_manager.h"
#include "game/ads/banner_handler_script.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/orvia_ads.h"
#include "game/ads/reward_coins.h"
#include "game/ads/reward_video_interface.h"

namespace rl {

void register_ads_types() { register_types<AdManager, OrviaAds, reward_video_interface, reward_coins, BannerHandlerScript, custom_banner_timer>(); }

// Per-object state is untouched; a banner must be enabled again to resubscribe to the cleared
// events.
void reset_ads_statics() {
    AdManager::IsBannerOnScreen = false;
    AdManager::On_Show_Custom_Interstitial.clear();
    AdManager::On_Show_Custom_Banner.clear();
    AdManager::On_Hide_Custom_Banner.clear();
}

}  // namespace rl
