/*
 * Copies the addresses set in the scene into static strings that hold for the whole run. The
 * choice is made on creation and again on start, and iOS overrides whichever store was selected.
 */
#include "game/promo/links.h"

#include "platform/engine/engine.h"
#include "platform/services/services_config.h"

namespace rl {

void links::reflect(Reflect<links>& r) {
    r.field("plate_form", &links::plate_form)
        .field("android_app_link", &links::android_app_link)
        .field("android_more_games", &links::android_more_games)
        .field("amazon_app_link", &links::amazon_app_link)
        .field("amazon_more_games", &links::amazon_more_games)
        .field("ios_rate_app", &links::ios_rate_app)
        .field("ios_more_app", &links::ios_more_app);
}

void links::choose(bool creating) {
    if (plate_form == android) {
        rate_us_link = android_app_link;
        more_games_link = android_more_games;
        // Only the creation pass sets this one; the Amazon branch leaves it at its earlier value.
        if (creating) more_games_link1 = android_more_games;
    } else if (plate_form == amazon) {
        rate_us_link = amazon_app_link;
        more_games_link = amazon_more_games;
    }
    if (engine().application().platform() != PlatformKind::ios) return;
    // On iOS the fields hold bare numeric ids, which become addresses only with this prefix in
    // front.
    const std::string& deep_link = ServicesConfig::of(engine()).app_store_deep_link;
    rate_us_link = deep_link + ios_rate_app;
    more_games_link = deep_link + ios_more_app;
    more_games_link1 = more_games_link;
}

}  // namespace rl
