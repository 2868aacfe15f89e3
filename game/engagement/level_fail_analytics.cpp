/*
 * When its view starts, reports how often the current level had failed before, then stores the
 * count raised by one. Each level has its own counter key.
 */
#include "game/engagement/level_fail_analytics.h"

#include "game/engagement/analytics_prefix.h"
#include "game/mission/game_manager.h"
#include "game/promo/get_data_from_server.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void Level_Fail_Analytics::on_start() {
    const int n = GameManager::level_no;
    if (n > 5) return;
    server_script = find_server_script(engine());
    Get_Data_From_Server* server = server_script.get();
    if (server == nullptr) return;
    Prefs& prefs = engine().service<Prefs>();
    const std::string counter = keys::level_fail_count(n);
    const int f = prefs.get_int(counter, 0);
    // The count is sent before it is raised: a level's first failure reports 0, its third reports
    // 2.
    send_analytics_event(engine(), server->account_name_is + "_Level_no_" + std::to_string(n), "_Fail_count_is", f);
    prefs.set_int(counter, next_count(f));
}

}  // namespace rl
