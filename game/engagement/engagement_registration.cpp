#include "game/engagement/engagement_registration.h"

#include "game/engagement/ads_count_analytics.h"
#include "game/engagement/level_complete_analytics.h"
#include "game/engagement/level_fail_analytics.h"
#include "game/engagement/level_start_analytics.h"

namespace rl {

void register_engagement_types() {
    register_types<Ads_Count_Analytics, level_Start_analytics, level_complete_analytics, Level_Fail_Analytics>();
}

}  // namespace rl
