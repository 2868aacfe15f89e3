/*
 * Runs the house banner as a repeating routine that draws a promoted slot, shows its picture and
 * name, and waits. Enabling the component subscribes it to AdManager's show and hide events and
 * takes over the downloaded game lists; showing, closing and going offline all stop the routine
 * before touching the strip. The slot in rand links the routine to open_link, which opens the
 * store page of that slot.
 */
#include "game/ads/custom_banner_timer.h"

#include "game/ads/ad_manager.h"
#include "game/promo/get_data_from_server.h"
#include "game/promo/house_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace rl {
void custom_banner_timer::reflect(Reflect<custom_banner_timer>& r) {
    r.field("CanShowCustomBanner", &custom_banner_timer::CanShowCustomBanner)
        .field("banner_obj", &custom_banner_timer::banner_obj)
        .field("icon", &custom_banner_timer::icon)
        .field("game_name", &custom_banner_timer::game_name)
        .field("game_images", &custom_banner_timer::game_images)
        .field("game_names", &custom_banner_timer::game_names)
        .field("games_links", &custom_banner_timer::games_links)
        .method("on_btn_banner", &custom_banner_timer::on_btn_banner)
        .method("close_btn_banner", &custom_banner_timer::close_btn_banner)
        .method("disable_all", &custom_banner_timer::disable_all)
        .method("open_link", &custom_banner_timer::open_link);
}

void custom_banner_timer::on_create() {
    object().set_tag("custom_banner_timer");
    ads_obj = house_ads::find_ads_object(engine());
    own_page_ = house_ads::own_store_page(engine());
}

void custom_banner_timer::on_enable() {
    // The handlers capture this, so on_disable has to remove them under the same key, or the
    // static events would keep calling a component that is disabled or gone.
    AdManager::On_Hide_Custom_Banner.add(this, [this] { close_btn_banner(); });
    AdManager::On_Show_Custom_Banner.add(this, [this] { on_btn_banner(); });
    server_script = house_ads::downloads_of(ads_obj.get());
    // Without a download component the lists set in the scene stay in use.
    if (const Get_Data_From_Server* downloads = server_script.get())
        house_ads::copy_promoted_games(*downloads, game_images, games_links, game_names);
    if (CanShowCustomBanner) on_btn_banner();
}

void custom_banner_timer::on_disable() {
    AdManager::On_Hide_Custom_Banner.remove(this);
    AdManager::On_Show_Custom_Banner.remove(this);
}

void custom_banner_timer::on_start() {
    if (house_ads::online(engine())) return;
    stop_rotation();
    disable_all();
}

void custom_banner_timer::on_btn_banner() {
    // Stopping first keeps a second call from running two rotations, and on the refusal path keeps
    // a running one from switching the strip on again.
    stop_rotation();
    if (!house_ads::online(engine()) || !CanShowCustomBanner) {
        disable_all();
        return;
    }
    log::info("CallingDisabling   1");
    // Holds only until the routine's first step, which draws a slot of its own.
    rand = engine().random().range(house_ads::kFirstPromotedSlot, house_ads::kLastPromotedSlot + 1);
    start_routine("rotate", rotate());
}

// Has no exit of its own; it runs until stop_rotation() ends it. The strip is activated again on
// each turn.
Routine custom_banner_timer::rotate() {
    for (;;) {
        if (Object* banner = banner_obj.get()) banner->set_active(true);
        else complain_no_banner();
        rand = house_ads::draw_slot(engine().random(), house_ads::kFirstPromotedSlot, house_ads::kLastPromotedSlot, games_links, own_page_);
        // A slot without a picture leaves the last game's icon and name on show.
        if (const Picture picture = house_ads::at(game_images, rand)) {
            if (RawImage* shown = icon.get()) shown->set_image(picture);
            if (Text* name = game_name.get()) name->set_text(house_ads::at(game_names, rand));
        }
        co_await wait_seconds(house_ads::kSecondsPerPromotedGame);
    }
}

void custom_banner_timer::close_btn_banner() {
    stop_rotation();
    disable_all();
}

// Hides the strip without stopping the rotation, whose next turn would show it again;
// close_btn_banner does both.
void custom_banner_timer::disable_all() {
    log::info("CallingDisabling   ");
    if (Object* banner = banner_obj.get()) banner->set_active(false);
    else complain_no_banner();
}

void custom_banner_timer::open_link() { house_ads::open(engine(), house_ads::at(games_links, rand)); }

void custom_banner_timer::complain_no_banner() const {
    if (engine().application().is_debug_build()) log::error("Banner obj not assigned");
}

}  // namespace rl
