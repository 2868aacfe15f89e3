#include "game/engagement/level_complete_analytics.h"

#include "game/engagement/analytics_prefix.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/promo/get_data_from_server.h"
#include "game/state/stored_keys.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace rl {

void level_complete_analytics::on_start() {
    server_script = find_server_script(engine());
    if (!server_script) return;
    const int n = GameManager::level_no;
    int unlocked = engine().service<Prefs>().get_int(keys::kLevelsUnlocked, 0);
    // The win that shows this view has already opened the next level: judged by the stored
    // progress, the newest level's completion would never be reported. Judge it by the progress
    // the mission was won against.
    if (const InGameGUI* gui = engine().find_object_of_type<InGameGUI>(); gui != nullptr && gui->levels_unlocked_before_win() > 0)
        unlocked = gui->levels_unlocked_before_win();
    if (n >= unlocked) push_level_complete_data(n);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
    if (!server_script) server_script = find_server_script(engine());
    Get_Data_From_Server* server = server_script.get();
    if (server == nullptr) return;
    send_analytics_event(engine(), server->account_name_is + "_Level_Complete", "level_number", level_no);
}

}  // namespace rl
