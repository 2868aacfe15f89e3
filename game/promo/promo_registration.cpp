/*
 * Registers the house-ad components with the engine and restores their static state. Statics
 * outlive the components that use them, so a second run in the same process needs the reset before
 * its first scene creates anything.
 */
#include "game/promo/promo_registration.h"

#include "game/promo/can_enable.h"
#include "game/promo/check.h"
#include "game/promo/custom_interstitial.h"
#include "game/promo/get_data_from_server.h"
#include "game/promo/i_button_listner_script.h"
#include "game/promo/infinite_object.h"
#include "game/promo/links.h"
#include "game/promo/native_icon_ad.h"
#include "game/promo/open_adv_games.h"
#include "game/promo/read_date.h"
#include "game/promo/read_date_starter.h"
#include "game/promo/server_calling.h"
#include "game/promo/timer_counter.h"
#include "game/promo/top_new_games.h"

namespace rl {

void register_promo_types() {
    register_types<Custom_Interstitial, read_date, read_date_starter, can_enable>();
    register_types<Get_Data_From_Server, ServerCalling>();
    register_types<links, timer_counter, native_icon_ad, Top_new_games, open_adv_games, i_button_listner_script, check,
                   infinite_object>();
}

void reset_promo_statics() {
    Custom_Interstitial::custom_ins_started = false;
    read_date::dev_release = false;
    read_date_starter::dev_release = false;
    // Left at 2, for example, the next run's first picture would be number 3 and would not reach
    // the selected tables.
    Get_Data_From_Server::inst_counter = 0;
    // Left true, the first object of the next run would destroy itself.
    infinite_object::objCreated = false;
    links::rate_us_link.clear();
    links::more_games_link.clear();
    // These two return to their built-in addresses, not to empty strings.
    links::more_games_link1 = links::kPublisherGames;
    links::privacy_link = links::kPublisherPrivacy;
}

}  // namespace rl
