/*
 * Handles the rating panels' buttons: each press does its action and sends the camera object a
 * "Click" message, or nothing when no object has that tag.
 */
#include "game/engagement/rate_us_panel.h"

#include "game/promo/house_ads.h"
#include "game/promo/links.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void rate_us_panel::click() {
    if (Object* camera = engine().find_with_tag("MainCamera")) camera->send_message("Click");
}

void rate_us_panel::rate_us_pressed() {
    house_ads::open(engine(), links::rate_us_link);
    engine().service<Prefs>().set_int(keys::kRateUsPressed, 1);
    click();
}

void rate_us_panel::rate_us_ingame_pressed() {
    rate_us_pressed();
    object().set_active(false);
}

// The click goes to the camera, not to this object, so the panel can be hidden first.
void rate_us_panel::close_ingame_pressed() {
    object().set_active(false);
    click();
}

void rate_us_panel::close_main_menu_pressed() {
    engine().application().quit();
    click();
}

}  // namespace rl
