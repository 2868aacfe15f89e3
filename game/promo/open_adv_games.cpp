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
    std::string error;
    const ServicesConfig config = ServicesConfig::load(ServicesConfig::file_in(engine().settings().asset_root), error);
    house_ads::open(engine(), config.app_store_deep_link + pkg_id);
}

}  // namespace rl
