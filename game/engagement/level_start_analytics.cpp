/*
 * Reports a level's start when its number equals a stored counter, then moves the counter on. With
 * the counter at 3, level 3 is sent and 4 stored, so replaying level 3 sends nothing.
 */
#include "game/engagement/level_start_analytics.h"

#include "game/engagement/analytics_prefix.h"
#include "game/mission/game_manager.h"
#include "game/promo/get_data_from_server.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void level_Start_analytics::on_start() {
    server_script = find_server_script(engine());
    int n = GameManager::level_no;
    if (n <= 0) {
        // Written back to the shared static, even when no event can be sent.
        GameManager::level_no = n + 1;
        n = n + 1;
    }
    Get_Data_From_Server* server = server_script.get();
    if (server == nullptr) return;
    Prefs& prefs = engine().service<Prefs>();
    const int c = prefs.get_int("level_start_count", 0);
    if (n != c) return;
    send_analytics_event(engine(), server->account_name_is + "_Level_Start", "level_number", c);
    prefs.set_int("level_start_count", next_count(c));
}

}  // namespace rl
