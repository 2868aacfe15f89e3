/*
 * Shows one promoted game at a time in an icon slot. Each enable refreshes the view's tables from
 * the downloads and starts the rotation, which draws a slot, shows its picture and name, and
 * waits. The drawn slot is kept in `rand`, which the tap handler uses to find the address.
 * Disabling or destroying the component stops the routine.
 */
#include "game/promo/native_icon_ad.h"

#include "game/promo/get_data_from_server.h"
#include "game/promo/house_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace rl {
void native_icon_ad::reflect(Reflect<native_icon_ad>& r) {
    r.field("server_games_off", &native_icon_ad::server_games_off)
        .field("icon", &native_icon_ad::icon)
        .field("game_name", &native_icon_ad::game_name)
        .field("game_images", &native_icon_ad::game_images)
        .field("game_names", &native_icon_ad::game_names)
        .field("games_links", &native_icon_ad::games_links)
        .method("open_link", &native_icon_ad::open_link)
        .method("open_sponsored_link", &native_icon_ad::open_sponsored_link);
}

void native_icon_ad::on_enable() {
    // Without a network the whole entry hides itself, and no rotation is started.
    if (!house_ads::online(engine())) {
        object().set_active(false);
        return;
    }
    if (own_page_.empty()) own_page_ = house_ads::own_store_page(engine());
    server_script = house_ads::downloads_of(house_ads::find_ads_object(engine()));
    // The copy happens only here, so games that finish downloading later appear at the next
    // enable. The scene's own games remain in slots without a downloaded icon.
    if (const Get_Data_From_Server* downloads = server_script.get(); downloads && !server_games_off)
        house_ads::copy_promoted_games(*downloads, game_images, games_links, game_names);
    start_routine("rotate", rotate());
}

void native_icon_ad::on_start() { server_script = house_ads::downloads_of(house_ads::find_ads_object(engine())); }

Routine native_icon_ad::rotate() {
    for (;;) {
        // Slots 1 to 16 are drawn at random, avoiding the running game's own page; the same game
        // may come up twice in a row.
        rand = house_ads::draw_slot(engine().random(), house_ads::kFirstPromotedSlot, house_ads::kLastPromotedSlot, games_links, own_page_);
        const Picture picture = house_ads::at(game_images, rand);
        // A game without a picture stops the row's rotation on the last game shown.
        if (!picture) co_return;
        if (RawImage* shown = icon.get()) {
            shown->set_image(picture);
            if (Text* name = game_name.get()) name->set_text(house_ads::at(game_names, rand));
        } else if (engine().application().is_debug_build()) {
            log::error("Icon or game name " + object().name() + " is not assigned");
        }
        // The wait stands outside the branches, so an entry with no icon assigned still pauses on
        // each pass instead of looping without end.
        co_await wait_seconds(house_ads::kSecondsPerPromotedGame);
    }
}

// Reads the address at the moment of the tap, from the slot drawn last.
void native_icon_ad::open_link() { house_ads::open(engine(), house_ads::at(games_links, rand)); }

void native_icon_ad::open_sponsored_link() { house_ads::open(engine(), house_ads::ad_privacy_page(engine())); }

}  // namespace rl
