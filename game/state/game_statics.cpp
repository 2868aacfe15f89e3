/*
 * Passes the reset on to the folders included below, each of which clears its own run-long values;
 * a folder with such values that is not called here would keep them.
 */
#include "game/state/game_statics.h"

#include "game/ads/ads_registration.h"
#include "game/engagement/engagement_registration.h"
#include "game/menus/menus_registration.h"
#include "game/mission/mission_registration.h"
#include "game/promo/promo_registration.h"
#include "game/state/state_registration.h"
#include "game/ui_motion/ui_motion_registration.h"

namespace rl {

void reset_game_statics() {
    reset_mission_statics();
    reset_ui_motion_statics();
    reset_promo_statics();
    reset_ads_statics();
    reset_engagement_statics();
    reset_menus_statics();
    reset_state_statics();
}

}  // namespace rl
