#include "game/mission/in_game_gui.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rl {

void InGameGUI::game_is_ended(bool won) {
    if (decided_) return;
    decided_ = true;
    won_ = won;
    log::info(won ? "mission won" : "mission lost");
    engine().services().reach_safe_point();  // the mission's progress is safe on disk from here
}

}  // namespace rl
