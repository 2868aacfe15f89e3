#include "game/promo/promo_registration.h"

#include "game/promo/can_enable.h"
#include "game/promo/custom_interstitial.h"
#include "game/promo/get_data_from_server.h"
#include "game/promo/read_date.h"
#include "game/promo/read_date_starter.h"
#include "game/promo/server_calling.h"

namespace rl {

void register_promo_types() {
    register_types<Custom_Interstitial, read_date, read_date_starter, can_enable>();
    register_types<Get_Data_From_Server, ServerCalling>();
}

void reset_promo_statics() {
    Custom_Interstitial::custom_ins_started = false;
    read_date::dev_release = false;
    read_date_starter::dev_release = false;
    Get_Data_From_Server::inst_counter = 0;
}

}  // namespace rl
