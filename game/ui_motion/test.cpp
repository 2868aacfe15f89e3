/*
 * Writes the zoom label once at start; a later change of zoom does not refresh it.
 */
#include "game/ui_motion/test.h"

#include "game/state/game_data.h"

namespace rl::motion {

void test::on_start() {
    Text* label = zoom_level_text.get();
    const game_data* data = game_data::Instance();
    if (label == nullptr || data == nullptr) return;
    label->set_text(std::to_string(data->zoom * 10) + "X");
}

}  // namespace rl::motion
