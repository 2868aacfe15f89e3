#include "game/ads/ads_registration.h"

#include "game/ads/ad_manager.h"

namespace rl {

void register_ads_types() {
    register_types<AdManager>();
}

}  // namespace rl
