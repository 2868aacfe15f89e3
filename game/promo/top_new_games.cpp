/*
 * Looks up the ads object on enable and on start, then opens a random link taken from its
 * downloads when asked.
 */
#include "game/promo/top_new_games.h"

#include "game/promo/get_data_from_server.h"
#include "game/promo/house_ads.h"
#include "game/promo/links.h"
#include "platform/engine/engine.h"

namespace rl {

void Top_new_games::look_up() {
    if (!house_ads::online(engine())) {
        object().set_active(false);
        return;
    }
    ads_obj = house_ads::find_ads_object(engine());
}

void Top_new_games::open_top_new_game() {
    std::string address;
    if (Get_Data_From_Server* downloads = house_ads::downloads_of(ads_obj.get())) address = downloads->get_me_random_inst_link();
    // The address is empty when there is no download component or it gave no link.
    house_ads::open(engine(), address.empty() ? links::more_games_link1 : address);
}

}  // namespace rl
