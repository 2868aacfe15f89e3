/*
 * Sets up one button for two uses, chosen by the stored rating answer: 0 leads to the more-games
 * link, anything else to the rating link.
 */
#include "game/engagement/rate_us_check.h"

#include "game/promo/house_ads.h"
#include "game/promo/links.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace rl {

void rate_us_check::reflect(Reflect<rate_us_check>& r) {
    r.field("icon", &rate_us_check::icon)
        .field("more_Games", &rate_us_check::more_Games)
        .method("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things)
        .method("call_listner", &rate_us_check::call_listner);
}

void rate_us_check::Do_Rate_Us_Things() {
    const int answer = engine().service<Prefs>().get_int(keys::kYesNoRateUs, 0);
    if (Button* button = get_component<Button>()) {
        // Setup runs on both enable and start; without clearing first, listeners would pile up and
        // one press would open the link several times.
        button->on_click.remove_all_listeners();
        button->on_click.add_listener([this](const Value&) { call_listner(); });
    }
    // Only answer 0 changes the picture; otherwise the icon keeps the sprite it has.
    if (answer == 0)
        if (ui::Image* shown = icon.get()) shown->set_sprite(more_Games);
}

void rate_us_check::call_listner() {
    // Read again at the press, so an answer stored since the setup decides the link.
    const int answer = engine().service<Prefs>().get_int(keys::kYesNoRateUs, 0);
    house_ads::open(engine(), answer == 0 ? links::more_games_link : links::rate_us_link);
}

}  // namespace rl
