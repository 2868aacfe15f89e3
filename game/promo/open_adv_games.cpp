/*
 * Turns an id given by the scene into a store address by appending it, unchanged, to the prefix
 * for the running platform.
 */
#include "game/promo/open_adv_games.h"

#include "game/promo/house_ads.h"
#include "platform/engine/engine.h"
#include "platform/services/services_config.h"

namespace rl {

void open_adv_games::open_link(std::string pkg_id) {
    if (engine().application().platform() != PlatformKind::ios) {
        house_ads::open(engine(), house_ads::store_page(engine(), pkg_id));
        return;
    }
    house_ads::open(engine(), ServicesConfig::of(engine()).app_store_deep_link + pkg_id);
}

}  // namespace rl
