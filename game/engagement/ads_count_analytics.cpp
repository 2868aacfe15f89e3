/*
 * Looks up the ad kind in a fixed table that gives its event suffix and its stored counter, sends
 * the count, then stores the next one. The script holding the name prefix is looked up on first
 * use and again whenever the reference is empty.
 */
#include "game/engagement/ads_count_analytics.h"

#include <array>
#include <string_view>

#include "game/engagement/analytics_prefix.h"
#include "game/promo/get_data_from_server.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {
namespace {

struct AdRow {
    std::string_view ad;
    const char* suffix;
    const char* counter;
};

constexpr std::array<AdRow, 4> kRows{{
    {"admob", "_For_Admob", "Admob_ad_count"},
    {"orvia", "_For_Orvia", "Orvia_ad_count"},
    {"home", "_For_Home", "Home_ad_count"},
    {"reward", "_For_Reward", "Reward_ad_count"},
}};

}  // namespace

void Ads_Count_Analytics::Push_Ad_Data(std::string Ad_is) {
    if (!server_script) server_script = find_server_script(engine());
    for (const AdRow& row : kRows) {
        // The match is exact and case-sensitive; an unknown kind runs through the table without
        // effect.
        if (row.ad != Ad_is) continue;
        // Without the ads object there is no name prefix: nothing is sent or counted.
        Get_Data_From_Server* server = server_script.get();
        if (server == nullptr) return;
        Prefs& prefs = engine().service<Prefs>();
        const int count = prefs.get_int(row.counter, 0);
        // Sends the count from before this ad, so the first ad of a kind reports 0 and the third
        // reports 2.
        send_analytics_event(engine(), server->account_name_is + row.suffix, "_Ad_count", count);
        prefs.set_int(row.counter, next_count(count));
        return;
    }
}

}  // namespace rl
