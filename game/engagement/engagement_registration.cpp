/*
 * Registers the engagement components by type and clears the one static they share between runs.
 */
#include "game/engagement/engagement_registration.h"

#include "game/engagement/ads_count_analytics.h"
#include "game/engagement/level_complete_analytics.h"
#include "game/engagement/level_fail_analytics.h"
#include "game/engagement/level_start_analytics.h"
#include "game/engagement/rate_us_check.h"
#include "game/engagement/rate_us_panel.h"
#include "game/engagement/share.h"

namespace rl {

void register_engagement_types() {
    register_types<Ads_Count_Analytics, level_Start_analytics, level_complete_analytics, Level_Fail_Analytics>();
    register_types<rate_us_panel, rate_us_check, Share>();
}

// The static outlives every Share component, so without this a new run would start with the class
// name found in the last one.
void reset_engagement_statics() { Share::sharePluginClass.clear(); }

}  // namespace rl
